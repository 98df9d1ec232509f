/*
 * Looks up installed fonts through fontconfig, reads host files as raw bytes, and ties the
 * CFontMgr instance to a scope. Both queries pass a null config, which means fontconfig's current
 * one, and release the pattern, object set and font set they created.
 */
#include "support/font_fixture.h"

#include <fontconfig/fontconfig.h>

#include <fstream>
#include <sstream>

#include "3dlib/fontmgr.h"

bool HaveAnyFont() {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    // FcFontList may answer null; that counts as no font.
    const bool any = set && set->nfont > 0;
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return any;
}

std::string InstalledFontFile(const char* family) {
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Weight, slant and width narrow the match, so a bold or italic file of the same family is not
    // picked.
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_STYLE, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont && file.empty(); ++i) {
            FcChar8* path = nullptr;
            // The path points into the set's memory, so it is copied before the set is destroyed.
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &path) == FcResultMatch)
                file = reinterpret_cast<const char*>(path);
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return file;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

ScopedFontMgr::ScopedFontMgr() : made_(CFontMgr::CreateInstance()) {}

ScopedFontMgr::~ScopedFontMgr() {
    if (made_) CFontMgr::DestroyInstance();
}
