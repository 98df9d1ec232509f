// Status icon images: the data script names the image first; the client's
// own table of (group, status) pairs is the fallback.
#include <cstdio>
#include <cstring>
#include <vector>

#include "clientdata/clientdata.h"
#include "clientdata/datascript.h"

namespace {

// Turns a (group, status) pair into the path of its icon image, or null when no source has one.
// GetEFSTImgFileName tries its sources in a fixed order: the script, then, for pairs that pass the
// kStatusIconKeys check, the images named in code, a table file read on first need, and last a
// path generated from the status id. A pair added to kStatusIconNames or to the table file
// therefore has no effect until kStatusIconKeys covers it too. Names from the file and generated
// names stay in m_startupTables, which later calls share.
struct StatusKeyRange {
    // Both ends are inclusive, so a single status is written with first equal to last: {1, 32, 36}
    // covers 32 to 36, and {1, 8, 8} covers 8 alone.
    int32_t group, first, last;
};

// Every (group, status) pair that has a built-in image.
constexpr StatusKeyRange kStatusIconKeys[] = {
    {0, 762, 765},
    {1, 8, 8}, {1, 13, 13}, {1, 32, 36}, {1, 50, 53}, {1, 90, 90}, {1, 102, 102}, {1, 241, 252}, {1, 271, 276}, {1, 298, 298}, {1, 312, 312}, {1, 313, 313}, {1, 401, 401}, {1, 476, 476}, {1, 491, 496}, {1, 621, 621}, {1, 636, 636}, {1, 637, 637}, {1, 662, 664}, {1, 721, 721}, {1, 730, 730},
    {2, 0, 2}, {2, 4, 7}, {2, 23, 26}, {2, 58, 58}, {2, 59, 59}, {2, 62, 62}, {2, 65, 65}, {2, 68, 68}, {2, 91, 91}, {2, 92, 92}, {2, 97, 97}, {2, 104, 104}, {2, 106, 106}, {2, 110, 110}, {2, 112, 112}, {2, 114, 118}, {2, 120, 122}, {2, 124, 124}, {2, 125, 125}, {2, 130, 130}, {2, 132, 132}, {2, 135, 135}, {2, 137, 137}, {2, 139, 139}, {2, 141, 141}, {2, 143, 143}, {2, 145, 148}, {2, 150, 150}, {2, 156, 158}, {2, 161, 161}, {2, 169, 171}, {2, 181, 181}, {2, 182, 182}, {2, 186, 186}, {2, 188, 188}, {2, 191, 191}, {2, 197, 197}, {2, 198, 198}, {2, 200, 200}, {2, 201, 201}, {2, 203, 210}, {2, 212, 236}, {2, 239, 239}, {2, 240, 240}, {2, 254, 270}, {2, 282, 282}, {2, 286, 286}, {2, 290, 297}, {2, 299, 302}, {2, 304, 304}, {2, 314, 314}, {2, 316, 316}, {2, 318, 323}, {2, 333, 333}, {2, 334, 334}, {2, 336, 336}, {2, 337, 337}, {2, 341, 349}, {2, 351, 351}, {2, 352, 352}, {2, 354, 354}, {2, 355, 355}, {2, 361, 361}, {2, 362, 362}, {2, 368, 371}, {2, 373, 375}, {2, 377, 377}, {2, 379, 379}, {2, 381, 391}, {2, 393, 393}, {2, 394, 394}, {2, 396, 399}, {2, 402, 405}, {2, 407, 415}, {2, 418, 418}, {2, 421, 421}, {2, 423, 423}, {2, 425, 427}, {2, 429, 429}, {2, 430, 430}, {2, 435, 448}, {2, 450, 454}, {2, 461, 461}, {2, 463, 463}, {2, 472, 472}, {2, 473, 473}, {2, 573, 573}, {2, 578, 578}, {2, 579, 579}, {2, 583, 583}, {2, 611, 611}, {2, 622, 622}, {2, 632, 635}, {2, 638, 638}, {2, 640, 640}, {2, 670, 670}, {2, 695, 695}, {2, 697, 700}, {2, 869, 869}, {2, 1121, 1121},
    {3, 3, 3}, {3, 27, 31}, {3, 37, 40}, {3, 54, 57}, {3, 93, 93}, {3, 151, 151}, {3, 357, 357}, {3, 613, 613}, {3, 639, 639}, {3, 641, 641}, {3, 647, 647}, {3, 650, 650},
    {4, 9, 12}, {4, 14, 22}, {4, 41, 41}, {4, 42, 42}, {4, 61, 61}, {4, 64, 64}, {4, 87, 87}, {4, 289, 289}, {4, 577, 577}, {4, 580, 580}, {4, 581, 581}, {4, 584, 584}, {4, 605, 608}, {4, 618, 618}, {4, 658, 658}, {4, 715, 717}, {4, 720, 720}, {4, 722, 722}, {4, 723, 723},
};

// A pair may be in kStatusIconKeys without a row of this type; the lookup then goes on to the
// deployment table. Status 263 of group 2 is such a pair: the range {2, 254, 270} covers it, while
// the rows step from 262 to 264.
struct StatusIconName {
    int32_t group, status;
    // The path is returned exactly as written, so it includes the effect folder. Korean names are
    // spelled as byte escapes, which keeps the bytes independent of the encoding this source is
    // saved in; the remark at the end of such a row gives the readable form.
    const char* name;
    const char* jobSetName;  // the element image of the job set, or null
};

// The images the client names itself.
constexpr StatusIconName kStatusIconNames[] = {
    {0, 762, "effect\\SWORDCLAN.TGA", nullptr},
    {0, 763, "effect\\ARCWANDCLAN.TGA", nullptr},
    {0, 764, "effect\\GOLDENMACECLAN.TGA", nullptr},
    {0, 765, "effect\\CROSSBOWCLAN.TGA", nullptr},
    {1, 90, "effect\\\xc7\xc1\xb7\xb9\xc0\xd3\xb7\xb1\xc3\xc4.tga", "effect\\i_p_FIRE.tga"},  // 프레임런쳐.tga / i_p_FIRE.tga
    {2, 91, "effect\\\xc7\xc1\xb7\xce\xbd\xba\xc6\xae\xbf\xfe\xc6\xf9.tga", "effect\\i_p_WATER.tga"},  // 프로스트웨폰.tga / i_p_WATER.tga
    {2, 92, "effect\\\xb6\xf3\xc0\xcc\xc6\xae\xb4\xd7\xb7\xce\xb4\xf5.tga", "effect\\i_p_WIND.tga"},  // 라이트닝로더.tga / i_p_WIND.tga
    {3, 93, "effect\\\xbb\xe7\xc0\xcc\xc1\xee\xb9\xcd\xbf\xfe\xc6\xf9.tga", "effect\\i_p_EARTH.tga"},  // 사이즈믹웨폰.tga / i_p_EARTH.tga
    {4, 17, "effect\\\xbe\xc6\xbd\xba\xc6\xe4\xb8\xa3\xbd\xc3\xbf\xc0.tga", "effect\\i_p_SAINT.tga"},  // 아스페르시오.tga / i_p_SAINT.tga
    {4, 64, "effect\\\xbe\xc6\xbd\xba\xc6\xe4\xb8\xa3\xbd\xc3\xbf\xc0.tga", "effect\\i_p_SAINT.tga"},  // 아스페르시오.tga / i_p_SAINT.tga
    {1, 102, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 97, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 205, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 212, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 213, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 214, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 215, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 216, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 217, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 218, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 219, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 220, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 221, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 222, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 223, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 224, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 225, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 226, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 227, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 228, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 229, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 230, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 231, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 232, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 233, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 234, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 235, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 236, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 239, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 240, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 254, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 255, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 256, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 257, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 258, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 259, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 260, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 261, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 262, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 264, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 265, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 266, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 267, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 268, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 269, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {2, 270, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {4, 21, "effect\\\xb1\xdb\xb7\xce\xb8\xae\xbe\xc6.tga", nullptr},  // 글로리아.tga
    {1, 241, "effect\\Str_gogi.tga", nullptr},
    {1, 271, "effect\\Str_gogi.tga", nullptr},
    {1, 491, "effect\\Str_gogi.tga", nullptr},
    {1, 242, "effect\\Agi_gogi.tga", nullptr},
    {1, 272, "effect\\Agi_gogi.tga", nullptr},
    {1, 495, "effect\\Agi_gogi.tga", nullptr},
    {1, 243, "effect\\Vit_gogi.tga", nullptr},
    {1, 273, "effect\\Vit_gogi.tga", nullptr},
    {1, 493, "effect\\Vit_gogi.tga", nullptr},
    {1, 244, "effect\\Dex_gogi.tga", nullptr},
    {1, 274, "effect\\Dex_gogi.tga", nullptr},
    {1, 494, "effect\\Dex_gogi.tga", nullptr},
    {1, 245, "effect\\Int_gogi.tga", nullptr},
    {1, 275, "effect\\Int_gogi.tga", nullptr},
    {1, 492, "effect\\Int_gogi.tga", nullptr},
    {1, 246, "effect\\Luk_gogi.tga", nullptr},
    {1, 276, "effect\\Luk_gogi.tga", nullptr},
    {1, 496, "effect\\Luk_gogi.tga", nullptr},
    {1, 247, "effect\\gogi.tga", nullptr},
    {1, 248, "effect\\gogi.tga", nullptr},
    {1, 249, "effect\\gogi.tga", nullptr},
    {1, 313, "effect\\gogi.tga", nullptr},
    {1, 250, "effect\\exp.tga", nullptr},
    {1, 251, "effect\\death.tga", nullptr},
    {1, 252, "effect\\item.tga", nullptr},
    {1, 312, "effect\\job.tga", nullptr},
    {1, 636, "effect\\job.tga", nullptr},
    {2, 0, "effect\\\xc7\xc1\xb7\xce\xba\xb8\xc5\xa9.tga", nullptr},  // 프로보크.tga
    {2, 2, "effect\\\xc5\xf5\xc7\xda\xb5\xe5\xc4\xfb\xc5\xab.tga", nullptr},  // 투핸드퀴큰.tga
    {2, 638, "effect\\SETDEF.TGA", nullptr},
    {2, 640, "effect\\SETDEF.TGA", nullptr},
    {2, 700, "effect\\EXP.tga", nullptr},
    {3, 27, "effect\\\xb6\xf3\xc0\xcc\xb5\xf9.tga", nullptr},  // 라이딩.tga
    {3, 613, "effect\\\xb6\xf3\xc0\xcc\xb5\xf9.tga", nullptr},  // 라이딩.tga
    {3, 37, "effect\\\xb0\xf8\xbc\xd3\xb9\xb0\xbe\xe0.tga", nullptr},  // 공속물약.tga
    {3, 38, "effect\\\xb0\xf8\xbc\xd3\xb9\xb0\xbe\xe0.tga", nullptr},  // 공속물약.tga
    {3, 39, "effect\\\xb0\xf8\xbc\xd3\xb9\xb0\xbe\xe0.tga", nullptr},  // 공속물약.tga
    {3, 40, "effect\\\xb0\xf8\xbc\xd3\xb9\xb0\xbe\xe0.tga", nullptr},  // 공속물약.tga
    {3, 639, "effect\\SETMDEF.TGA", nullptr},
    {3, 641, "effect\\SETMDEF.TGA", nullptr},
    {4, 12, "effect\\\xb9\xce\xc3\xb8\xbc\xba\xc1\xf5\xb0\xa1.tga", nullptr},  // 민첩성증가.tga
    {4, 41, "effect\\\xb9\xce\xc3\xb8\xbc\xba\xc1\xf5\xb0\xa1.tga", nullptr},  // 민첩성증가.tga
    {4, 42, "effect\\\xb9\xce\xc3\xb8\xbc\xba\xc1\xf5\xb0\xa1.tga", nullptr},  // 민첩성증가.tga
    {4, 289, "effect\\\xb9\xce\xc3\xb8\xbc\xba\xc1\xf5\xb0\xa1.tga", nullptr},  // 민첩성증가.tga
};

// The deployment table of the other pairs: group # status id # image file #.
constexpr const char* kStatusIconFile = "statusIconTable.txt";

// The bounds of the three job ranges are inclusive: 4049 is in the set, 4050 is not. The answer
// matters just for rows that carry a jobSetName.
bool IsStatusIconJobSet(int32_t job) {
    return (job >= 4046 && job <= 4049) || (job >= 4225 && job <= 4227) || (job >= 4238 && job <= 4244);
}

// The ranges are scanned one by one and the first hit ends the search. Since the result is a plain
// yes or no, the order of the ranges does not affect it. Group comes first here but second in
// GetEFSTImgFileName, and as both are int32_t the compiler accepts swapped arguments.
bool HasBuiltInStatusIcon(int32_t group, int32_t status) {
    for (const StatusKeyRange& range : kStatusIconKeys)
        if (range.group == group && status >= range.first && status <= range.last) return true;
    return false;
}

}  // namespace

// Null means that the script gave no name and the pair has no built-in image, so callers must test
// the result before using it as text. For example, group 1 with status 9 lies in no range and
// yields null unless the script names an image, while status 8 of the same group gets at least a
// generated name.
const char* CClientData::GetEFSTImgFileName(int32_t statusId, int32_t group) {
    // Set before the call so that the test below has valid text to read even if the script call
    // leaves the variable untouched.
    const char* answer = "";
    CallDataScript(*this, "GetEFSTImgFileName", "dd>s", statusId, group, &answer);
    // A script name wins outright, even for a pair that kStatusIconKeys does not list. The null
    // test has to come first because the second test reads the first character.
    if (answer != nullptr && answer[0] != '\0') return answer;

    // From here on a name is certain: each path below returns a row's text or a non-empty string,
    // so this is the one place that gives null.
    if (!HasBuiltInStatusIcon(group, statusId)) return nullptr;
    for (const StatusIconName& entry : kStatusIconNames) {
        // Both numbers have to match; the first matching row decides, so a second row for the same
        // pair would not be reached.
        if (entry.group != group || entry.status != statusId) continue;
        // The player's job is looked up at each call, so the answer for such a pair can change
        // with the job. With status 91 of group 2, job 4047 gets i_p_WATER.tga and job 4050 gets
        // the row's ordinary name.
        if (entry.jobSetName != nullptr && IsStatusIconJobSet(GetPlayerJobWithMount())) return entry.jobSetName;
        return entry.name;
    }

    StartupTables& tables = m_startupTables;
    if (!tables.statusIconNamesRead) {
        // Set before the load, so the file is tried once; if it yields no fields, later calls do
        // not read it again and go straight to generated names.
        tables.statusIconNamesRead = true;
        std::vector<char*> fields;
        tables.reader.LoadTextTable(fields, kStatusIconFile, 0);
        // Three fields make one row, and an incomplete row at the end is ignored: with 8 fields
        // the loop stores rows at 0 and 3, then stops at 6 because 6 + 2 is not below 8. The
        // assignment copies the text into the map's string, so the entry does not depend on the
        // local fields vector. If a pair is listed twice, the later row replaces the earlier one.
        for (size_t i = 0; i + 2 < fields.size(); i += 3)
            tables.statusIconNames[{DecimalTextToInt(fields[i]), DecimalTextToInt(fields[i + 1])}] = fields[i + 2];
    }
    // Indexing creates an empty entry for a pair the file did not list. The entry is then filled
    // with the generated name, so the next call for that pair finds it ready. Status 8 of group 1,
    // if unlisted, becomes effect\status_8.tga. A listed row with an empty file name is treated
    // the same way.
    std::string& name = tables.statusIconNames[{group, statusId}];
    // A listed pair the table leaves out still gets an image name of its own.
    if (name.empty()) name = "effect\\status_" + std::to_string(statusId) + ".tga";
    // The text belongs to the stored string, so the caller must not free it. Later lookups of the
    // same pair leave it unchanged, because the string is no longer empty.
    return name.c_str();
}
