// SPDX-License-Identifier: GPL-3.0-or-later
#include "songtags/id3_language.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace versanto::songtags {
namespace {

// The two-letter codes of the language list with their ISO 639-2 (terminology) codes, sorted.
// "jw" and "mo" are withdrawn two-letter codes, taken as Javanese and Romanian; "sh"
// (Serbo-Croatian) has no code of its own in ISO 639-2 and is left out.
constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
    {"aa", "aar"}, {"ab", "abk"}, {"af", "afr"}, {"am", "amh"}, {"ar", "ara"}, {"as", "asm"},
    {"ay", "aym"}, {"az", "aze"}, {"ba", "bak"}, {"be", "bel"}, {"bg", "bul"}, {"bh", "bih"},
    {"bi", "bis"}, {"bn", "ben"}, {"bo", "bod"}, {"br", "bre"}, {"ca", "cat"}, {"co", "cos"},
    {"cs", "ces"}, {"cy", "cym"}, {"da", "dan"}, {"de", "deu"}, {"dz", "dzo"}, {"el", "ell"},
    {"en", "eng"}, {"eo", "epo"}, {"es", "spa"}, {"et", "est"}, {"eu", "eus"}, {"fa", "fas"},
    {"fi", "fin"}, {"fj", "fij"}, {"fo", "fao"}, {"fr", "fra"}, {"fy", "fry"}, {"ga", "gle"},
    {"gd", "gla"}, {"gl", "glg"}, {"gn", "grn"}, {"gu", "guj"}, {"gv", "glv"}, {"ha", "hau"},
    {"he", "heb"}, {"hi", "hin"}, {"hr", "hrv"}, {"hu", "hun"}, {"hy", "hye"}, {"ia", "ina"},
    {"id", "ind"}, {"ie", "ile"}, {"ik", "ipk"}, {"is", "isl"}, {"it", "ita"}, {"iu", "iku"},
    {"ja", "jpn"}, {"jw", "jav"}, {"ka", "kat"}, {"kk", "kaz"}, {"kl", "kal"}, {"km", "khm"},
    {"kn", "kan"}, {"ko", "kor"}, {"ks", "kas"}, {"ku", "kur"}, {"kw", "cor"}, {"ky", "kir"},
    {"la", "lat"}, {"lb", "ltz"}, {"ln", "lin"}, {"lo", "lao"}, {"lt", "lit"}, {"lv", "lav"},
    {"mg", "mlg"}, {"mi", "mri"}, {"mk", "mkd"}, {"ml", "mal"}, {"mn", "mon"}, {"mo", "ron"},
    {"mr", "mar"}, {"ms", "msa"}, {"mt", "mlt"}, {"my", "mya"}, {"na", "nau"}, {"ne", "nep"},
    {"nl", "nld"}, {"no", "nor"}, {"oc", "oci"}, {"om", "orm"}, {"or", "ori"}, {"pa", "pan"},
    {"pl", "pol"}, {"ps", "pus"}, {"pt", "por"}, {"qu", "que"}, {"rm", "roh"}, {"rn", "run"},
    {"ro", "ron"}, {"ru", "rus"}, {"rw", "kin"}, {"sa", "san"}, {"sd", "snd"}, {"se", "sme"},
    {"sg", "sag"}, {"si", "sin"}, {"sk", "slk"}, {"sl", "slv"}, {"sm", "smo"}, {"sn", "sna"},
    {"so", "som"}, {"sq", "sqi"}, {"sr", "srp"}, {"ss", "ssw"}, {"st", "sot"}, {"su", "sun"},
    {"sv", "swe"}, {"sw", "swa"}, {"ta", "tam"}, {"te", "tel"}, {"tg", "tgk"}, {"th", "tha"},
    {"ti", "tir"}, {"tk", "tuk"}, {"tl", "tgl"}, {"tn", "tsn"}, {"to", "ton"}, {"tr", "tur"},
    {"ts", "tso"}, {"tt", "tat"}, {"tw", "twi"}, {"ug", "uig"}, {"uk", "ukr"}, {"ur", "urd"},
    {"uz", "uzb"}, {"vi", "vie"}, {"vo", "vol"}, {"wo", "wol"}, {"xh", "xho"}, {"yi", "yid"},
    {"yo", "yor"}, {"za", "zha"}, {"zh", "zho"}, {"zu", "zul"},
};

} // namespace

// This is a binary search, so kCodes must stay sorted by its two-letter column. The match is
// case-sensitive: "EN" is not found and gives "XXX".
std::string_view id3LanguageCode(std::string_view twoLetterCode)
{
    // lower_bound yields the first row whose code is not less than the one asked for. "en" lands
    // on {"en", "eng"}, and the absent "ez" lands on {"fa", "fas"}.
    const auto found =
        std::lower_bound(std::begin(kCodes), std::end(kCodes), twoLetterCode,
                         [](const auto &row, std::string_view code) { return row.first < code; });
    // An absent code lands on a neighbouring row or past the end. "ez" lands on "fa", which
    // differs, so the result is "XXX". An empty code lands on "aa" and also gives "XXX", as does
    // anything after "zu".
    if (found == std::end(kCodes) || found->first != twoLetterCode)
        return "XXX";
    // Every view returned points into string literals, those of the table or "XXX". So the result
    // stays valid for the whole run and may be kept.
    return found->second;
}

} // namespace versanto::songtags
