// The catalogues compiled into the page's module (the page has no gettext):
// each language's as msgfmt made it, made into data by the build.
#pragma once

#include <cstddef>

struct CompiledCatalogue {
    const char* language;      // as LANGUAGE names it: "de", "pt_BR", "qps"
    const unsigned char* mo;   // the catalogue, a GNU .mo file
};

extern const CompiledCatalogue COMPILED_CATALOGUES[];
extern const std::size_t COMPILED_CATALOGUE_COUNT;
