# cmake -DIN=made.pot -DOUT=file [-DLANGUAGE=xx] -P template.cmake
# Without LANGUAGE: the template xgettext made, without the day it was made.
# With it: the template's header for a catalogue of that language (UTF-8,
# English's two forms of a plural until its translator says otherwise).
file(READ ${IN} text)
string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"\n" "" text "${text}")
if(DEFINED LANGUAGE)
  string(REPLACE "#, fuzzy\nmsgid \"\"" "msgid \"\"" text "${text}")
  string(REPLACE "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE" "PO-Revision-Date: 2027-01-04 00:00+0000" text "${text}")
  string(REPLACE "Last-Translator: FULL NAME <EMAIL@ADDRESS>" "Last-Translator: the build" text "${text}")
  string(REPLACE "Language-Team: LANGUAGE <LL@li.org>" "Language-Team: none" text "${text}")
  string(REPLACE "charset=CHARSET" "charset=UTF-8" text "${text}")
  string(REPLACE "\"Language: \\n\"" "\"Language: ${LANGUAGE}\\n\"" text "${text}")
  string(REPLACE "nplurals=INTEGER; plural=EXPRESSION;" "nplurals=2; plural=(n != 1);" text "${text}")
endif()
file(WRITE ${OUT} "${text}")
