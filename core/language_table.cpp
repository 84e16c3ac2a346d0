// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language_table.h"

namespace versanto {

// Each name is written once and becomes both a UTF-16 and a UTF-8 literal; the two accented
// names use universal character names so that they show the same on every platform.
#define VERSANTO_LANGUAGE(name, code)                                                              \
    LanguageEntry                                                                                  \
    {                                                                                              \
        u"" name, name, u"" code                                                                   \
    }

// Each trailing number is the entry's index, and the index is what the rest of the program passes
// around. Inserting or reordering entries shifts every later index, including kEnglishLanguage,
// which has to stay equal to English's position. The table must hold exactly kLanguageCount
// entries. More would not compile, but fewer would compile silently, and the missing entries would
// be empty views that languageIndexOfCode never matches. Entry 0 is the only entry with an empty
// code. Lookup by code skips it, so no text can ever select it.
const std::array<LanguageEntry, kLanguageCount> LanguageCodes = {
    VERSANTO_LANGUAGE("(Unknown)", ""),            // 0
    VERSANTO_LANGUAGE("(Afan) Oromo", "om"),       // 1
    VERSANTO_LANGUAGE("Abkhazian", "ab"),          // 2
    VERSANTO_LANGUAGE("Afar", "aa"),               // 3
    VERSANTO_LANGUAGE("Afrikaans", "af"),          // 4
    VERSANTO_LANGUAGE("Albanian", "sq"),           // 5
    VERSANTO_LANGUAGE("Amharic", "am"),            // 6
    VERSANTO_LANGUAGE("Arabic", "ar"),             // 7
    VERSANTO_LANGUAGE("Armenian", "hy"),           // 8
    VERSANTO_LANGUAGE("Assamese", "as"),           // 9
    VERSANTO_LANGUAGE("Aymara", "ay"),             // 10
    VERSANTO_LANGUAGE("Azerbaijani", "az"),        // 11
    VERSANTO_LANGUAGE("Bashkir", "ba"),            // 12
    VERSANTO_LANGUAGE("Basque", "eu"),             // 13
    VERSANTO_LANGUAGE("Bengali; Bangla", "bn"),    // 14
    VERSANTO_LANGUAGE("Bhutani", "dz"),            // 15
    VERSANTO_LANGUAGE("Bihari", "bh"),             // 16
    VERSANTO_LANGUAGE("Bislama", "bi"),            // 17
    VERSANTO_LANGUAGE("Breton", "br"),             // 18
    VERSANTO_LANGUAGE("Bulgarian", "bg"),          // 19
    VERSANTO_LANGUAGE("Burmese", "my"),            // 20
    VERSANTO_LANGUAGE("Byelorussian", "be"),       // 21
    VERSANTO_LANGUAGE("Cambodian", "km"),          // 22
    VERSANTO_LANGUAGE("Catalan", "ca"),            // 23
    VERSANTO_LANGUAGE("Chinese", "zh"),            // 24
    VERSANTO_LANGUAGE("Cornish", "kw"),            // 25
    VERSANTO_LANGUAGE("Corsican", "co"),           // 26
    VERSANTO_LANGUAGE("Croatian", "hr"),           // 27
    VERSANTO_LANGUAGE("Czech", "cs"),              // 28
    VERSANTO_LANGUAGE("Danish", "da"),             // 29
    VERSANTO_LANGUAGE("Dutch", "nl"),              // 30
    VERSANTO_LANGUAGE("English", "en"),            // 31
    VERSANTO_LANGUAGE("Esperanto", "eo"),          // 32
    VERSANTO_LANGUAGE("Estonian", "et"),           // 33
    VERSANTO_LANGUAGE("Faroese", "fo"),            // 34
    VERSANTO_LANGUAGE("Fiji", "fj"),               // 35
    VERSANTO_LANGUAGE("Finnish", "fi"),            // 36
    VERSANTO_LANGUAGE("French", "fr"),             // 37
    VERSANTO_LANGUAGE("Frisian", "fy"),            // 38
    VERSANTO_LANGUAGE("Galician", "gl"),           // 39
    VERSANTO_LANGUAGE("Georgian", "ka"),           // 40
    VERSANTO_LANGUAGE("German", "de"),             // 41
    VERSANTO_LANGUAGE("Greek", "el"),              // 42
    VERSANTO_LANGUAGE("Greenlandic", "kl"),        // 43
    VERSANTO_LANGUAGE("Guarani", "gn"),            // 44
    VERSANTO_LANGUAGE("Gujarati", "gu"),           // 45
    VERSANTO_LANGUAGE("Hausa", "ha"),              // 46
    VERSANTO_LANGUAGE("Hebrew", "he"),             // 47
    VERSANTO_LANGUAGE("Hindi", "hi"),              // 48
    VERSANTO_LANGUAGE("Hungarian", "hu"),          // 49
    VERSANTO_LANGUAGE("Icelandic", "is"),          // 50
    VERSANTO_LANGUAGE("Indonesian", "id"),         // 51
    VERSANTO_LANGUAGE("Interlingua", "ia"),        // 52
    VERSANTO_LANGUAGE("Interlingue", "ie"),        // 53
    VERSANTO_LANGUAGE("Inuktitut", "iu"),          // 54
    VERSANTO_LANGUAGE("Inupiak", "ik"),            // 55
    VERSANTO_LANGUAGE("Irish", "ga"),              // 56
    VERSANTO_LANGUAGE("Italian", "it"),            // 57
    VERSANTO_LANGUAGE("Japanese", "ja"),           // 58
    VERSANTO_LANGUAGE("Javanese", "jw"),           // 59
    VERSANTO_LANGUAGE("Kannada", "kn"),            // 60
    VERSANTO_LANGUAGE("Kashmiri", "ks"),           // 61
    VERSANTO_LANGUAGE("Kazakh", "kk"),             // 62
    VERSANTO_LANGUAGE("Kinyarwanda", "rw"),        // 63
    VERSANTO_LANGUAGE("Kirghiz", "ky"),            // 64
    VERSANTO_LANGUAGE("Kirundi", "rn"),            // 65
    VERSANTO_LANGUAGE("Korean", "ko"),             // 66
    VERSANTO_LANGUAGE("Kurdish", "ku"),            // 67
    VERSANTO_LANGUAGE("Laothian", "lo"),           // 68
    VERSANTO_LANGUAGE("Latin", "la"),              // 69
    VERSANTO_LANGUAGE("Latvian; Lettish", "lv"),   // 70
    VERSANTO_LANGUAGE("Lingala", "ln"),            // 71
    VERSANTO_LANGUAGE("Lithuanian", "lt"),         // 72
    VERSANTO_LANGUAGE("Luxemburgish", "lb"),       // 73
    VERSANTO_LANGUAGE("Macedonian", "mk"),         // 74
    VERSANTO_LANGUAGE("Malagasy", "mg"),           // 75
    VERSANTO_LANGUAGE("Malay", "ms"),              // 76
    VERSANTO_LANGUAGE("Malayalam", "ml"),          // 77
    VERSANTO_LANGUAGE("Maltese", "mt"),            // 78
    VERSANTO_LANGUAGE("Manx Gaelic", "gv"),        // 79
    VERSANTO_LANGUAGE("Maori", "mi"),              // 80
    VERSANTO_LANGUAGE("Marathi", "mr"),            // 81
    VERSANTO_LANGUAGE("Moldavian", "mo"),          // 82
    VERSANTO_LANGUAGE("Mongolian", "mn"),          // 83
    VERSANTO_LANGUAGE("Nauru", "na"),              // 84
    VERSANTO_LANGUAGE("Nepali", "ne"),             // 85
    VERSANTO_LANGUAGE("Northern S\u00E1mi", "se"), // 86
    VERSANTO_LANGUAGE("Norwegian", "no"),          // 87
    VERSANTO_LANGUAGE("Occitan", "oc"),            // 88
    VERSANTO_LANGUAGE("Oriya", "or"),              // 89
    VERSANTO_LANGUAGE("Pashto, Pushto", "ps"),     // 90
    VERSANTO_LANGUAGE("Persian", "fa"),            // 91
    VERSANTO_LANGUAGE("Polish", "pl"),             // 92
    VERSANTO_LANGUAGE("Portuguese", "pt"),         // 93
    VERSANTO_LANGUAGE("Punjabi", "pa"),            // 94
    VERSANTO_LANGUAGE("Quechua", "qu"),            // 95
    VERSANTO_LANGUAGE("Rhaeto-Romance", "rm"),     // 96
    VERSANTO_LANGUAGE("Romanian", "ro"),           // 97
    VERSANTO_LANGUAGE("Russian", "ru"),            // 98
    VERSANTO_LANGUAGE("Samoan", "sm"),             // 99
    VERSANTO_LANGUAGE("Sangho", "sg"),             // 100
    VERSANTO_LANGUAGE("Sanskrit", "sa"),           // 101
    VERSANTO_LANGUAGE("Scots Gaelic", "gd"),       // 102
    VERSANTO_LANGUAGE("Serbian", "sr"),            // 103
    VERSANTO_LANGUAGE("Serbo-Croatian", "sh"),     // 104
    VERSANTO_LANGUAGE("Sesotho", "st"),            // 105
    VERSANTO_LANGUAGE("Setswana", "tn"),           // 106
    VERSANTO_LANGUAGE("Shona", "sn"),              // 107
    VERSANTO_LANGUAGE("Sindhi", "sd"),             // 108
    VERSANTO_LANGUAGE("Singhalese", "si"),         // 109
    VERSANTO_LANGUAGE("Siswati", "ss"),            // 110
    VERSANTO_LANGUAGE("Slovak", "sk"),             // 111
    VERSANTO_LANGUAGE("Slovenian", "sl"),          // 112
    VERSANTO_LANGUAGE("Somali", "so"),             // 113
    VERSANTO_LANGUAGE("Spanish", "es"),            // 114
    VERSANTO_LANGUAGE("Sundanese", "su"),          // 115
    VERSANTO_LANGUAGE("Swahili", "sw"),            // 116
    VERSANTO_LANGUAGE("Swedish", "sv"),            // 117
    VERSANTO_LANGUAGE("Tagalog", "tl"),            // 118
    VERSANTO_LANGUAGE("Tajik", "tg"),              // 119
    VERSANTO_LANGUAGE("Tamil", "ta"),              // 120
    VERSANTO_LANGUAGE("Tatar", "tt"),              // 121
    VERSANTO_LANGUAGE("Telugu", "te"),             // 122
    VERSANTO_LANGUAGE("Thai", "th"),               // 123
    VERSANTO_LANGUAGE("Tibetan", "bo"),            // 124
    VERSANTO_LANGUAGE("Tigrinya", "ti"),           // 125
    VERSANTO_LANGUAGE("Tonga", "to"),              // 126
    VERSANTO_LANGUAGE("Tsonga", "ts"),             // 127
    VERSANTO_LANGUAGE("Turkish", "tr"),            // 128
    VERSANTO_LANGUAGE("Turkmen", "tk"),            // 129
    VERSANTO_LANGUAGE("Twi", "tw"),                // 130
    VERSANTO_LANGUAGE("Uigur", "ug"),              // 131
    VERSANTO_LANGUAGE("Ukrainian", "uk"),          // 132
    VERSANTO_LANGUAGE("Urdu", "ur"),               // 133
    VERSANTO_LANGUAGE("Uzbek", "uz"),              // 134
    VERSANTO_LANGUAGE("Vietnamese", "vi"),         // 135
    VERSANTO_LANGUAGE("Volap\u00FCk", "vo"),       // 136
    VERSANTO_LANGUAGE("Welsh", "cy"),              // 137
    VERSANTO_LANGUAGE("Wolof", "wo"),              // 138
    VERSANTO_LANGUAGE("Xhosa", "xh"),              // 139
    VERSANTO_LANGUAGE("Yiddish", "yi"),            // 140
    VERSANTO_LANGUAGE("Yoruba", "yo"),             // 141
    VERSANTO_LANGUAGE("Zhuang", "za"),             // 142
    VERSANTO_LANGUAGE("Zulu", "zu"),               // 143
};

#undef VERSANTO_LANGUAGE

// The returned view points into the table's static literals, so it remains valid for the whole
// run. For example, 31 gives "en", while 0 gives the empty code of "(Unknown)". A negative index
// or one of 144 or more also gives an empty view, because the bounds check comes before any
// indexing.
std::u16string_view languageCode(int index)
{
    // The bounds check comes before the cast to std::size_t. A negative index cast without it
    // would become a huge value and read outside the array.
    if (index < 0 || index >= kLanguageCount)
        return {};
    return LanguageCodes[std::size_t(index)].code;
}

// The scan is linear over 143 entries, so it does not depend on the table's order. If a code
// appeared twice, the lower index would always win. Matching is exact and case-sensitive: "en"
// gives 31, while "EN", "en " and "e" all give 0.
int languageIndexOfCode(std::u16string_view code)
{
    // Every code from entry 1 on has exactly two units, so text of any other length cannot match
    // and is turned away before the scan. This also means empty text returns 0 at once instead of
    // being compared with anything.
    if (code.size() != 2)
        return 0;
    // The scan starts at 1 so that the empty code of "(Unknown)" is never a match. Index 0 is
    // reached only as the answer for "not found".
    for (int i = 1; i < kLanguageCount; ++i) {
        if (LanguageCodes[std::size_t(i)].code == code)
            return i;
    }
    // No code matched, so the text is treated as an unknown language. Callers therefore cannot
    // tell a missing code from an unlisted one.
    return 0;
}

} // namespace versanto
