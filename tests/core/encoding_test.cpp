// SPDX-License-Identifier: GPL-3.0-or-later
// Lyrics in the encodings found in the wild: detected, read and written back byte for byte.

#include "core/document.h"
#include "core/encoding_table.h"
#include "core/lrc_file.h"
#include "core/memory_text_buffer.h"
#include "core/text_codec.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace versanto {
namespace {

using namespace std::string_literals;
using Kind = TextEncoding::Kind;

// Test-local editor that pairs an in-memory text buffer with a document built on it. The buffer is
// declared before the document, so it is constructed first. Swapping the two members would hand
// the document a buffer not yet constructed.
struct Editor
{
    // The document starts fresh before any test touches it. Tests that change defaults call
    // startFresh again themselves, because this call has already run by then.
    Editor() { document.startFresh(); }
    MemoryTextBuffer buffer;
    Document document{buffer};
};

// A lyrics file as an editor saves it: every header in the saved order, then time-tagged lines.
std::u16string lyricsFile(std::u16string_view title, std::u16string_view artist,
                          std::u16string_view language, const std::vector<std::u16string> &lines,
                          std::u16string_view lineBreak)
{
    // Header lines are built in a fixed order: ti, ar, al (the title again), la, by (the artist
    // again). Each is bracketed and followed by the row's break, so a title of "夜空的歌" gives
    // "[ti:夜空的歌]" plus the break. The byte-for-byte check below passes only if saving writes
    // headers in this same order.
    std::u16string text;
    for (const std::u16string_view header :
         {u"ti:" + std::u16string(title), u"ar:" + std::u16string(artist),
          u"al:" + std::u16string(title), u"la:" + std::u16string(language),
          u"by:" + std::u16string(artist)})
        text.append(u"[").append(header).append(u"]").append(lineBreak);
    // Lyric lines are timed from second 1 in steps of 4. Ten lines give tags from 01 to 37, so the
    // minutes field can stay at 00 for every table used here.
    int second = 1;
    for (const std::u16string &line : lines) {
        // Seconds below 10 get a leading zero, so 5 gives "[00:05.00]" and 13 gives "[00:13.00]".
        // Every tag is therefore exactly ten characters long, which the substr(10) check in the
        // test relies on.
        const std::string tag =
            "[00:" + std::string(second < 10 ? "0" : "") + std::to_string(second) + ".00]";
        // The tag is pure ASCII, so widening each char to a UTF-16 unit keeps its value.
        text.append(tag.begin(), tag.end()).append(line).append(lineBreak);
        second += 4;
    }
    return text;
}

// One parameter row of the family test. It holds the encoding the file is written in and the
// header values and lyric lines expected back. lineBreak defaults to CR LF; the Big5 and KOI8-R
// rows use LF and the Windows-1256 row uses CR, so all three break styles pass through detection.
struct FamilyRow
{
    const char *name;
    TextEncoding encoding;
    std::u16string_view title, artist, language;
    std::vector<std::u16string> lines;
    std::u16string_view lineBreak = u"\r\n";
};

// googletest finds this overload by argument-dependent lookup and prints only the row's name in
// failure messages, instead of dumping the whole struct.
void PrintTo(const FamilyRow &row, std::ostream *out)
{
    *out << row.name;
}

// Ten lyric lines per script. Each table is written in the characters its encodings are expected
// to hold; the simplified and traditional Chinese tables differ only where GB18030 and Big5 rows
// need different forms.
const std::vector<std::u16string> kChineseSimplified = {
    u"我在窗前看着星星",   u"风轻轻吹过城市的街", u"你说过的话还在耳边", u"每一个夜晚都想起你",
    u"路灯下我们一起走过", u"时间像河水慢慢流走", u"心里的梦还没有醒来", u"明天的太阳会再升起",
    u"我会一直等你回来",   u"这首歌唱给远方的你",
};
const std::vector<std::u16string> kChineseTraditional = {
    u"我在窗前看著星星",   u"風輕輕吹過城市的街", u"你說過的話還在耳邊", u"每一個夜晚都想起你",
    u"路燈下我們一起走過", u"時間像河水慢慢流走", u"心裡的夢還沒有醒來", u"明天的太陽會再升起",
    u"我會一直等你回來",   u"這首歌唱給遠方的你",
};
const std::vector<std::u16string> kJapanese = {
    u"窓の外に星が光る",       u"風が街を静かに通り過ぎる", u"あなたの声がまだ聞こえる",
    u"毎晩あなたを思い出す",   u"街灯の下を二人で歩いた",   u"時間は川のように流れていく",
    u"心の夢はまだ覚めない",   u"明日の太陽はまた昇る",     u"ずっとあなたを待っている",
    u"この歌を遠くのあなたへ",
};
const std::vector<std::u16string> kKorean = {
    u"창밖에 별이 빛나고",         u"바람이 거리를 지나가네",    u"너의 목소리가 아직 들려",
    u"매일 밤 너를 생각해",        u"가로등 아래 함께 걸었지",   u"시간은 강물처럼 흘러가고",
    u"마음속 꿈은 아직 깨지 않아", u"내일의 태양은 다시 떠올라", u"나는 언제나 너를 기다려",
    u"이 노래를 멀리 있는 너에게",
};
const std::vector<std::u16string> kRussian = {
    u"За окном горят звёзды",    u"Ветер тихо идёт по улицам",   u"Я слышу твой голос опять",
    u"Каждую ночь я помню тебя", u"Под фонарём мы шли вдвоём",   u"Время течёт как река",
    u"Мой сон ещё не кончился",  u"Завтра солнце взойдёт снова", u"Я буду ждать тебя всегда",
    u"Эта песня для тебя",
};
const std::vector<std::u16string> kGreek = {
    u"Έξω από το παράθυρο λάμπουν τα αστέρια",
    u"Ο άνεμος περνά από τους δρόμους",
    u"Ακούω ακόμα τη φωνή σου",
    u"Κάθε νύχτα σε θυμάμαι",
    u"Κάτω από το φως περπατήσαμε μαζί",
    u"Ο χρόνος κυλά σαν ποτάμι",
    u"Το όνειρο δεν τελείωσε ακόμα",
    u"Αύριο ο ήλιος θα βγει ξανά",
    u"Θα σε περιμένω για πάντα",
    u"Αυτό το τραγούδι είναι για σένα",
};
const std::vector<std::u16string> kHebrew = {
    u"מחוץ לחלון הכוכבים זורחים", u"הרוח עוברת ברחובות",  u"אני עדיין שומע את הקול שלך",
    u"כל לילה אני זוכר אותך",     u"מתחת לפנס הלכנו יחד", u"הזמן זורם כמו נהר",
    u"החלום עוד לא נגמר",         u"מחר השמש תזרח שוב",   u"אני אחכה לך תמיד",
    u"השיר הזה בשבילך",
};
const std::vector<std::u16string> kArabic = {
    u"خارج النافذة تلمع النجوم", u"الريح تمر في الشوارع",    u"ما زلت أسمع صوتك",
    u"كل ليلة أتذكرك",           u"تحت الضوء مشينا معا",     u"الوقت يجري مثل النهر",
    u"الحلم لم ينته بعد",        u"غدا ستشرق الشمس من جديد", u"سأنتظرك دائما",
    u"هذه الأغنية لك",
};
const std::vector<std::u16string> kThai = {
    u"นอกหน้าต่างดวงดาวส่องแสง", u"สายลมพัดผ่านถนน",     u"ฉันยังได้ยินเสียงของเธอ", u"ทุกคืนฉันคิดถึงเธอ",
    u"ใต้แสงไฟเราเดินด้วยกัน",    u"เวลาไหลเหมือนสายน้ำ", u"ความฝันยังไม่จบ",       u"พรุ่งนี้พระอาทิตย์จะขึ้นอีกครั้ง",
    u"ฉันจะรอเธอเสมอ",         u"เพลงนี้สำหรับเธอ",
};

// Parameterised fixture with no state of its own; every case comes from a FamilyRow.
class EncodingFamily : public testing::TestWithParam<FamilyRow>
{
};

// The file is made with the encoder, then loaded as the editor loads it: the encoding is
// detected, the header values read, and saving gives the very bytes back.
TEST_P(EncodingFamily, IsDetectedAndComesBackByteForByte)
{
    const FamilyRow &row = GetParam();
    const std::u16string text =
        lyricsFile(row.title, row.artist, row.language, row.lines, row.lineBreak);
    // encodeText takes the encoding as a modifiable variable, so it works on a copy. The assert
    // after it treats any change to that copy as the text not fitting the requested encoding.
    TextEncoding encoding = row.encoding;
    const std::string bytes = encodeText(text, encoding);
    ASSERT_EQ(encoding, row.encoding) << "the encoder could not hold the text";

    Editor editor;
    // loadLyricsBytes reports failure as an error value, so nullopt means the load succeeded.
    ASSERT_EQ(loadLyricsBytes(editor.document, bytes, "song.lrc"), std::nullopt);
    // Encodings are compared through their names so that a mismatch prints readable text.
    EXPECT_EQ(encodingName(editor.document.encoding()), encodingName(row.encoding));
    EXPECT_EQ(editor.document.field(Field::Title), row.title);
    EXPECT_EQ(editor.document.field(Field::Artist), row.artist);
    // Header lines become fields rather than buffer lines, so the buffer holds only the lyric
    // lines.
    EXPECT_EQ(editor.buffer.lineCount(), static_cast<int>(row.lines.size()));
    // The time tag stays in the buffer line; cutting its ten characters leaves the lyric text.
    EXPECT_EQ(editor.buffer.line(0).substr(10), row.lines[0]);

    // The save writes header lines back from the fields. Getting the exact bytes back therefore
    // also proves the header order and the break style were kept.
    TextEncoding saved = editor.document.encoding();
    EXPECT_EQ(lyricsFileBytes(editor.document, saved), bytes);
    EXPECT_EQ(saved, row.encoding);
}

// The name lambda turns each row into a test-name suffix such as
// Lyrics/EncodingFamily.IsDetectedAndComesBackByteForByte/Koi8R. Row names therefore keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lyrics, EncodingFamily,
    testing::Values(
        FamilyRow{
            "Gb18030", {Kind::Gb18030, false}, u"夜空的歌", u"林小雨", u"zh", kChineseSimplified},
        // 也 is A4 5D in Big5: its second byte is "]", which must not end the tag.
        FamilyRow{"Big5ArtistEndsInBracketByte",
                  {Kind::Big5, false},
                  u"夜空的歌",
                  u"也",
                  u"zh",
                  kChineseTraditional,
                  u"\n"},
        FamilyRow{"ShiftJis", {Kind::ShiftJis, false}, u"夜空の歌", u"山田花子", u"ja", kJapanese},
        FamilyRow{"EucJp", {Kind::EucJp, false}, u"夜空の歌", u"山田花子", u"ja", kJapanese},
        FamilyRow{"EucKr", {Kind::EucKr, false}, u"밤하늘의 노래", u"김하늘", u"ko", kKorean},
        FamilyRow{"Windows1251",
                  {Kind::Windows1251, false},
                  u"Ночная песня",
                  u"Анна Иванова",
                  u"ru",
                  kRussian},
        FamilyRow{"Koi8R",
                  {Kind::Koi8R, false},
                  u"Ночная песня",
                  u"Анна Иванова",
                  u"ru",
                  kRussian,
                  u"\n"},
        FamilyRow{
            "Ibm866", {Kind::Ibm866, false}, u"Ночная песня", u"Анна Иванова", u"ru", kRussian},
        FamilyRow{"Iso8859_7",
                  {Kind::Iso8859_7, false},
                  u"Τραγούδι της νύχτας",
                  u"Μαρία Παππά",
                  u"el",
                  kGreek},
        FamilyRow{
            "Windows1255", {Kind::Windows1255, false}, u"שיר הלילה", u"דנה כהן", u"he", kHebrew},
        FamilyRow{"Windows1256",
                  {Kind::Windows1256, false},
                  u"أغنية الليل",
                  u"ليلى أحمد",
                  u"ar",
                  kArabic,
                  u"\r"},
        FamilyRow{
            "Windows874", {Kind::Windows874, false}, u"เพลงแห่งค่ำคืน", u"สมศรี ใจดี", u"th", kThai}),
    [](const testing::TestParamInfo<FamilyRow> &row) { return std::string(row.param.name); });

// Too few letters outside ASCII for a detector, or a Latin text a detector would take for
// another code page: Windows-1252, which gives every byte back.
TEST(ShortText, ComesBackAsWindows1252)
{
    // Byte strings that the detector must classify as Windows-1252, including bytes in the range
    // that code page leaves undefined. Each one must encode back to exactly the same bytes.
    const char *const rows[] = {
        "Caf\xE9",
        "[ar:Beyonc\xE9]\r\n[00:01.00]Gr\xFC\xDF"
        "e aus M\xFCnchen\r\n",
        "\xD1"
        "and\xFA \xBFqu\xE9 pas\xF3?\r\n\xA1"
        "Ol\xE9!\r\n",
        "\xCF\xF0\xE8\xE2\xE5\xF2\r\n", // "Привет" in Windows-1251
        "\xA4\x5D\xA4\x5D\r\n",         // two Big5 characters
        "\x80\x81\x8D\x8F\x90\x9D\xFF\xFE\xFD\r\n",
    };
    // SCOPED_TRACE prints the failing input, because all cases share one loop.
    for (const char *bytes : rows) {
        SCOPED_TRACE(bytes);
        const DecodedText decoded = decodeText(bytes);
        EXPECT_EQ(encodingName(decoded.encoding), "windows-1252");
        // A copy again, since encodeText may change the encoding it is given.
        TextEncoding encoding = decoded.encoding;
        EXPECT_EQ(encodeText(decoded.text, encoding), bytes);
    }
}

// For every table entry: the name resolves to an encoding and that encoding prints back the same
// name. ASCII text then encodes and decodes unchanged, which also covers the UTF-16 and UTF-32
// entries through their BOMs or byte order.
TEST(EncodingTable, NamesComeBackAndEveryEncodingRoundTripsItsText)
{
    for (const EncodingInfo &info : encodingTable()) {
        SCOPED_TRACE(std::string(info.name));
        const std::optional<TextEncoding> named = encodingFromName(info.name);
        ASSERT_TRUE(named);
        EXPECT_EQ(encodingName(*named), info.name);
        TextEncoding encoding = *named;
        const std::string bytes = encodeText(u"[ti:Song 1]\r\nla la\r\n", encoding);
        EXPECT_EQ(encoding, *named) << "ASCII fits every encoding of the table";
        const std::optional<DecodedText> decoded = decodeTextAs(bytes, *named);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->text, u"[ti:Song 1]\r\nla la\r\n");
    }
    // Lookup accepts the upper-case "GB18030". The alias "latin-1" and the name "iso-8859-12" are
    // not in the table and give nullopt.
    EXPECT_EQ(encodingFromName("GB18030"), (TextEncoding{Kind::Gb18030, false}));
    EXPECT_EQ(encodingFromName("latin-1"), std::nullopt);
    EXPECT_EQ(encodingFromName("iso-8859-12"), std::nullopt);
}

// Reading in a given encoding: the bytes must come back through it unchanged; a BOM still
// decides.
TEST(DecodeTextAs, TakesOnlyBytesThatComeBack)
{
    // Each row names the bytes, the encoding asked for, the text expected, and the encoding
    // reported. A text of nullopt means decodeTextAs must refuse the bytes, and then decodedAs is
    // left empty. For "bom decides", Windows-1251 is asked for but the UTF-8 BOM wins, so the
    // result is reported as utf-8-bom.
    const struct
    {
        const char *name;
        std::string bytes;
        const char *encoding;
        std::optional<std::u16string> text;
        const char *decodedAs;
    } rows[] = {
        {"gb18030", "\xC4\xE3\xBA\xC3", "gb18030", u"你好", "gb18030"},
        {"the same bytes as big5", "\xC4\xE3\xBA\xC3", "big5", u"斕疑", "big5"},
        {"shift_jis", "\x82\xA0", "shift_jis", u"あ", "shift_jis"},
        {"cut sequence", "\x82", "shift_jis", std::nullopt, ""},
        // NEC's form of 纊; the character is written back in IBM's form FA 5C.
        {"a character of two forms", "\xED\x40", "shift_jis", std::nullopt, ""},
        {"two forms after a long text", std::string(20000, 'a') + "\xED\x40", "shift_jis",
         std::nullopt, ""},
        {"a long text", std::string(20000, 'a') + "\xFA\x5C", "shift_jis",
         std::u16string(20000, u'a') + u"纊", "shift_jis"},
        {"not utf-8", "caf\xE9", "utf-8", std::nullopt, ""},
        {"utf-16 without bom", "a\0b\0"s, "utf-16le", u"ab", "utf-16le"},
        {"utf-16 with a nul", "a\0\0\0b\0"s, "utf-16le", std::nullopt, ""},
        {"utf-16 with a lone surrogate", "\xD8\0"s, "utf-16be", std::nullopt, ""},
        {"utf-32 without bom", "\0\0\0a\0\x01\xF6\0"s, "utf-32be", u"a\U0001F600", "utf-32be"},
        {"bom decides", "\xEF\xBB\xBF\xC3\xA9", "windows-1251", u"é", "utf-8-bom"},
        {"windows-1252 takes anything", "\x81\xFF", "windows-1252", u"\u0081\u00FF",
         "windows-1252"},
        // The C library holds the last letter back in case a combining mark follows.
        {"windows-1258 to the last letter", "la la", "windows-1258", u"la la", "windows-1258"},
        {"windows-1258, a mark on the last letter", "Vi\xEA\xF2", "windows-1258", u"Vi\u1EC7",
         "windows-1258"},
        {"windows-1255 to the last letter", "\xF9\xEC\xE5\xED", "windows-1255", u"שלום",
         "windows-1255"},
    };
    // Every row's encoding name is in the table, so the dereference below always has a value.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<DecodedText> decoded =
            decodeTextAs(row.bytes, *encodingFromName(row.encoding));
        // A refusal must match the row exactly. Refused rows stop here, because they have no text
        // to compare.
        ASSERT_EQ(decoded.has_value(), row.text.has_value());
        if (!decoded)
            continue;
        EXPECT_EQ(decoded->text, *row.text);
        EXPECT_EQ(encodingName(decoded->encoding), row.decodedAs);
        TextEncoding encoding = decoded->encoding;
        // This is the rule the heading states: accepted text must re-encode to the very same
        // bytes. The NEC form ED 40 decodes, but it would be written as FA 5C, so it is refused. A
        // 20000-byte ASCII prefix does not hide it, which shows the whole input is checked.
        EXPECT_EQ(encodeText(decoded->text, encoding), row.bytes);
    }
}

// The first break decides how every line is saved; no break, CR LF.
TEST(LineEnds, FirstBreakDecidesTheSavedStyle)
{
    // style is the name of the break detected on load; saved is the complete file written after
    // the fields are reset and the title is set to A. For "mixed, lf first", the first break is
    // LF, so every line, including the last, ends in LF on save.
    const struct
    {
        const char *name;
        std::string bytes;
        const char *style;
        std::string saved;
    } rows[] = {
        {"crlf", "[ti:A]\r\none\r\ntwo", "crlf", "[ti:A]\r\none\r\ntwo\r\n"},
        {"lf", "[ti:A]\none\ntwo\n", "lf", "[ti:A]\none\ntwo\n"},
        {"cr", "[ti:A]\rone\rtwo\r", "cr", "[ti:A]\rone\rtwo\r"},
        {"mixed, lf first", "one\ntwo\r\nthree\rfour", "lf", "[ti:A]\none\ntwo\nthree\nfour\n"},
        {"mixed, crlf first", "one\r\ntwo\nthree", "crlf", "[ti:A]\r\none\r\ntwo\r\nthree\r\n"},
        {"no break", "one", "crlf", "[ti:A]\r\none\r\n"},
        {"empty lines kept", "\n\none\n\n", "lf", "[ti:A]\n\n\none\n\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Editor editor;
        // Defaults are cleared so that the expected saved bytes carry only the title header set
        // below.
        editor.document.defaults() = {u"", u"", u"", 0};
        ASSERT_EQ(loadLyricsBytes(editor.document, row.bytes, "a.lrc"), std::nullopt);
        EXPECT_EQ(lineEndName(editor.document.lineEnd()), row.style);
        // The fields read from the input are dropped, so the "crlf" row's own [ti:A] is not
        // written twice.
        editor.document.resetInfo();
        editor.document.setField(Field::Title, u"A");
        TextEncoding encoding = editor.document.encoding();
        EXPECT_EQ(lyricsFileBytes(editor.document, encoding), row.saved);
    }
    // A document that loaded nothing also saves with CR LF, as the "no break" row does after a
    // load.
    Editor fresh;
    EXPECT_EQ(fresh.document.lineEnd(), LineEnd::CrLf);
}

// holdsBinaryData and loadLyricsBytes must agree for every row. A NUL followed by more text counts
// as binary, trailing NULs alone count as padding, and BOM-led UTF-16 or UTF-32 is text even
// though it holds zero bytes.
TEST(BinaryData, IsRefusedUnlessItIsOnlyPaddingOrUtf16)
{
    const struct
    {
        const char *name;
        std::string bytes;
        bool binary;
    } rows[] = {
        {"program",
         "\x7F"
         "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0"s,
         true},
        {"text, a NUL, more text", "[ti:A]\r\nx\0[ar:B]"s, true},
        {"padding", "[ti:A]\r\nx\0\0\0\0"s, false},
        {"no NUL", "[ti:A]\r\nx", false},
        {"utf-16le with bom", "\xFF\xFEx\0y\0"s, false},
        {"utf-16be with bom", "\xFE\xFF\0x\0y"s, false},
        {"utf-32be with bom", "\0\0\xFE\xFF\0\0\0x"s, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(holdsBinaryData(row.bytes), row.binary);
        Editor editor;
        // The buffer is filled beforehand so that a refused load can be checked to leave it
        // untouched.
        editor.buffer.setText(u"kept");
        const std::optional<FileError> error = loadLyricsBytes(editor.document, row.bytes, "a.lrc");
        EXPECT_EQ(error.has_value(), row.binary);
        if (error) {
            EXPECT_EQ(error->cause, FileError::Cause::BinaryData);
            EXPECT_EQ(editor.buffer.text(), u"kept");
        }
    }
}

// The batch tool's way around the text buffer must write what loading and saving write.
TEST(ResaveLyricsFile, WritesWhatLoadAndSaveWrite)
{
    // Both paths read the same file. Their outputs are compared as raw bytes, and afterwards the
    // document state is compared too.
    testing_support::ScratchFolder folder;
    std::vector<std::string> inputs = {
        "",
        "\xEF\xBB\xBF",
        "[ti:A]\r\n[ar:B]\nline\r\n",
        "[ti:A][ar:B]\rx\r\r[00:01.00]y[la:de]\r",
        "x\r[ti:A]\ny",
        "a\r\n[ti:T]",
        "\xEF\xBB\xBF[by:\xC3\xA9]\n\n\nz\n\n",
        "[offset:+20][OFFSET:x]\r\n[la:xx]\r\n",
        "caf\xE9\r\n", // not UTF-8: the buffer's way
        "\xFF\xFE"
        "a\0\r\0\n\0"s, // UTF-16
        "padding\n\0\0"s,
    };
    // A fixed seed makes the 80 random inputs the same on every run.
    std::mt19937 random(13);
    // The pieces are characters that make up tags, offsets and breaks, so random strings often
    // form partial or odd tags. The array has no terminating NUL, so sizeof gives all 15 pieces.
    const char pieces[] = {'[', ']', ':', '\r', '\n', 'a', 't', 'i',
                           'o', 'f', 's', 'e',  't',  '1', '-'};
    for (int round = 0; round < 80; ++round) {
        std::string input;
        // Random lengths run from 0 to 39.
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i)
            input += pieces[random() % sizeof pieces];
        inputs.push_back(input);
    }
    for (const std::string &input : inputs) {
        SCOPED_TRACE(testing::PrintToString(input));
        testing_support::writeBytes(folder / "in.lrc", input);

        Editor slow;
        // Non-empty defaults make both paths fill in the same header values. startFresh runs again
        // because the constructor's call came before these defaults were set.
        slow.document.defaults() = {u"DefA", u"", u"DefE", 41};
        slow.document.startFresh();
        // The first path goes through the text buffer: load the file, point the document at a new
        // name, then save.
        ASSERT_EQ(loadLyrics(slow.document, folder / "in.lrc"), std::nullopt);
        slow.document.setCurrentFileName(folder / "slow.lrc");
        ASSERT_EQ(trySave(slow.document), std::nullopt);

        Editor fast;
        fast.document.defaults() = {u"DefA", u"", u"DefE", 41};
        fast.document.startFresh();
        // The second path is the batch tool's direct rewrite into its own output file.
        ASSERT_EQ(resaveLyricsFile(fast.document, folder / "in.lrc", folder / "fast.lrc"),
                  std::nullopt);
        ASSERT_EQ(testing_support::readBytes(folder / "fast.lrc"),
                  testing_support::readBytes(folder / "slow.lrc"));
        // Beyond the bytes, both paths must leave the same encoding, break style and defaults
        // editor value in the document.
        EXPECT_EQ(fast.document.encoding(), slow.document.encoding());
        EXPECT_EQ(fast.document.lineEnd(), slow.document.lineEnd());
        EXPECT_EQ(fast.document.defaults().editor, slow.document.defaults().editor);
    }
}

// The characters a save would lose: each once, in the order they first come, at most the limit,
// the fields' header lines included.
TEST(CharactersNotHeld, NamesWhatTheEncodingCannotHold)
{
    // Rows pair an album field and body text with an encoding. missing is the string the save
    // would lose. For "each once, at most three", 专专 and 门乐们 give 专门乐: the album's characters come
    // first, the repeated 专 is named once, and 们 falls past the limit. In "beyond the BMP", the
    // surrogate pair 𝄞 counts as one character, while é fits Windows-1252.
    const struct
    {
        const char *name;
        TextEncoding encoding;
        std::u16string album;
        std::u16string text;
        std::u16string missing;
    } rows[] = {
        {"held", {Kind::Big5, false}, u"中文", u"歌詞\r\n", u""},
        {"unicode holds everything", {Kind::Utf16LE, true}, u"专", u"𝄞\r\n", u""},
        {"in the album", {Kind::Big5, false}, u"专辑", u"中文\r\n", u"专辑"},
        {"each once, at most three", {Kind::Big5, false}, u"专专", u"门乐们\r\n", u"专门乐"},
        {"beyond the BMP", {Kind::Windows1252, false}, u"Café", u"𝄞 é\r\n", u"𝄞"},
        {"a Latin letter in Cyrillic", {Kind::Koi8R, false}, u"", u"Жé\r\n", u"é"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Editor editor;
        // The document is reset before each row so that no field or encoding carries over from the
        // last one.
        editor.document.startFresh();
        editor.buffer.setText(row.text);
        editor.document.setField(Field::Album, row.album);
        // The encoding is set last, after the text and album it is checked against are in place.
        editor.document.setEncoding(row.encoding);
        EXPECT_EQ(charactersEncodingCannotHold(editor.document), row.missing);
    }
}

// encodingLabel gives the display form and differs from encodingName: UTF-8 with a BOM reads
// "UTF-8 with BOM", while UTF-16LE with a BOM shows no BOM at all.
TEST(EncodingLabel, NamesAsTheirOwnersWriteThem)
{
    const std::pair<TextEncoding, const char *> rows[] = {
        {{Kind::Utf8, false}, "UTF-8"},
        {{Kind::Utf8, true}, "UTF-8 with BOM"},
        {{Kind::Utf16LE, true}, "UTF-16LE"},
        {{Kind::Windows1251, false}, "Windows-1251"},
        {{Kind::Iso8859_15, false}, "ISO-8859-15"},
        {{Kind::Koi8R, false}, "KOI8-R"},
        {{Kind::Big5, false}, "Big5"},
        {{Kind::ShiftJis, false}, "Shift_JIS"},
        {{Kind::Gb18030, false}, "GB18030"},
        {{Kind::EucKr, false}, "EUC-KR"},
    };
    for (const auto &[encoding, label] : rows)
        EXPECT_EQ(encodingLabel(encoding), label);
}

} // namespace
} // namespace versanto
