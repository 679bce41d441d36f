/* The records module's code that a lesson never runs (SQLite's pieces for
   what the records do not use, the C++ runtime's for a throw, every function's
   rarely taken paths) after the code that it does run: a lesson's faults then
   map the pages around them from code that runs, not from code beside it
   that never does. */
SECTIONS
{
  .text.rarely :
  {
    *(.text.unlikely .text.*_unlikely .text.unlikely.*)
    *libsqlite3.a:complete.o(.text .text.*)
    *libsqlite3.a:ctime.o(.text .text.*)
    *libsqlite3.a:mutex_noop.o(.text .text.*)
    *libsqlite3.a:opcodes.o(.text .text.*)
    *libsqlite3.a:rowset.o(.text .text.*)
    *libsqlite3.a:sqlite3session.o(.text .text.*)
    *libsqlite3.a:table.o(.text .text.*)
    *libsqlite3.a:threads.o(.text .text.*)
    *libsqlite3.a:utf.o(.text .text.*)
    *libsqlite3.a:vacuum.o(.text .text.*)
    *libsqlite3.a:vdbeblob.o(.text .text.*)
    *libsqlite3.a:vdbetrace.o(.text .text.*)
    *libgcc_eh.a:*(.text .text.*)
    *libstdc++.a:bad_*.o(.text .text.*)
    *libstdc++.a:*class_type_info.o(.text .text.*)
    *libstdc++.a:cow-*.o(.text .text.*)
    *libstdc++.a:cp-demangle.o(.text .text.*)
    *libstdc++.a:eh_[!a]*.o(.text .text.*)
    *libstdc++.a:functexcept.o(.text .text.*)
    *libstdc++.a:new_handler.o(.text .text.*)
    *libstdc++.a:snprintf_lite.o(.text .text.*)
    *libstdc++.a:*stdexcept.o(.text .text.*)
    *libstdc++.a:tinfo.o(.text .text.*)
    *libstdc++.a:vterminate.o(.text .text.*)
  }
}
INSERT AFTER .text;

