// The exercise file: a first line naming the format and its version, the
// title and the questions readable, then the body, whose key=value lines are
// XOR-ed with a keystream of our own generator and written in base64, and a
// last line with a keyed hash of everything above it.

#include <charconv>
#include <map>

#include "core/base64_text.h"
#include "core/double_bits.h"
#include "core/exercise.h"
#include "core/keyed_hash.h"
#include "core/seeded_random.h"

namespace {

// Checks then strips the first line, the version, the checksum line, the body label and the base64
// in that order; any failure throws EExercise with a Japanese message for the user.
constexpr std::string_view FormatName = "ソレミナ演習 ";
constexpr std::string_view TitleLabel = "題名: ";
constexpr std::string_view BodyLabel = "本体:";
constexpr std::string_view ChecksumLabel = "検査: ";
constexpr std::string_view LinkPrefix = "#exercise=";
// The body's base64 is cut into lines of this many characters; the last line may be shorter.
constexpr std::size_t Base64LineLength = 76;
// The writer and the reader must share this key; with any other key every existing file fails the
// checksum.
constexpr HashKey ChecksumKey{0x536f72656d696e61, 0x4578657263697365};
// Writing and reading start the keystream from this same seed, so changing it leaves earlier files
// passing the checksum but failing to parse.
constexpr std::uint64_t KeystreamSeed = 0x6b65797374726561;

constexpr const char* NotExerciseMessage = "これはソレミナの演習ファイルではありません。";
constexpr const char* TruncatedMessage =
    "演習ファイルが途中で切れています。先生から受け取ったファイルをもう一度開いてください。";
constexpr const char* DamagedMessage =
    "演習ファイルが壊れているか、書き換えられています。先生から受け取ったファイルをそのまま開いてください。";
constexpr const char* TooLargeMessage = "演習ファイルが大きすぎます（1 MiB まで）。演習ファイルではないようです。";
constexpr const char* DamagedLinkMessage = "演習のリンクが壊れています。リンクを省かずにすべてコピーしてください。";

// Every refusal in this file goes through here, so a caller catches only EExercise and can show
// what() as it stands.
[[noreturn]] void Refuse(const std::string& message)
{
    throw EExercise(message);
}

// The same call encodes and decodes.
std::string Keystreamed(std::string_view bytes)
{
    // The generator is restarted on every call, so byte n always meets the same key byte; that is
    // why one call both encodes and decodes.
    SeededRandom keystream(KeystreamSeed, 0);
    std::string result(bytes);
    for (std::size_t at = 0; at < result.size(); at += 8) {
        const std::uint64_t word = keystream.Next();
        // Byte i of each word takes bits 8i to 8i+7, low byte first; 10 bytes use two words, the
        // second only for its two low bytes.
        for (std::size_t i = 0; i < 8 && at + i < result.size(); ++i)
            result[at + i] = static_cast<char>(static_cast<unsigned char>(result[at + i]) ^ ((word >> (8 * i)) & 0xFF));
    }
    return result;
}

std::string HexText(std::uint64_t value)
{
    constexpr const char* digits = "0123456789abcdef";
    // Fills from the right with lowercase digits, zero padded to 16: 255 gives "00000000000000ff".
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4)
        text[i] = digits[value & 0xF];
    return text;
}

std::uint64_t HexValue(std::string_view text)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Exactly 16 digits with nothing left over, so "ff" is refused even though it parses.
    if (error != std::errc() || end != text.data() + text.size() || text.size() != 16)
        Refuse(DamagedMessage);
    return value;
}

// Doubles by their bits, so they read back exactly.
std::string NumberText(double value)
{
    return HexText(BitsOf(value));
}

double NumberValue(std::string_view text)
{
    return DoubleWithBits(HexValue(text));
}

// Texts in the body escape these characters with a backslash and the
// letter below each, so a value stays on its line and between its ";".
constexpr std::string_view escapedCharacters = "\\\n\r;";
// Paired by index with escapedCharacters: a backslash pairs with a backslash, a line break with n,
// a carriage return with r and ';' with s.
constexpr std::string_view escapeLetters = "\\nrs";

std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        // "a;b" followed by a line break becomes a\sb\n.
        const std::size_t escape = escapedCharacters.find(c);
        if (escape == std::string_view::npos)
            escaped += c;
        else
            escaped.append(1, '\\').append(1, escapeLetters[escape]);
    }
    return escaped;
}

std::string Unescaped(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        // The increment moves past the letter; a backslash at the end, or one before a letter not
        // listed, is refused.
        const std::size_t escape = ++i < text.size() ? escapeLetters.find(text[i]) : std::string_view::npos;
        if (escape == std::string_view::npos)
            Refuse(DamagedMessage);
        plain += escapedCharacters[escape];
    }
    return plain;
}

std::vector<std::string_view> Fields(std::string_view text)
{
    std::vector<std::string_view> fields;
    // An empty text gives one empty field and "a;;b" gives three; with end at npos, substr takes
    // the rest.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(';', start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

// These names are written into files, so renaming one makes earlier files refuse in ValueNamed.
constexpr std::pair<ExerciseQuestionKind, std::string_view> questionNames[] = {
    {ExerciseQuestionKind::Type, "type"},       {ExerciseQuestionKind::Level, "level"},
    {ExerciseQuestionKind::Density, "density"}, {ExerciseQuestionKind::Dopant, "dopant"},
    {ExerciseQuestionKind::BandGap, "bandGap"}, {ExerciseQuestionKind::IntrinsicOnset, "onset"},
};
constexpr std::pair<ExerciseColumn, std::string_view> columnNames[] = {
    {ExerciseColumn::CarrierDensity, "carrierDensity"},
    {ExerciseColumn::Resistivity, "resistivity"},
    {ExerciseColumn::HallCoefficient, "hall"},
};

template <typename Enum, std::size_t N>
std::string_view NameOf(const std::pair<Enum, std::string_view> (&names)[N], Enum value)
{
    for (const auto& [entry, name] : names)
        if (entry == value)
            return name;
    // An unlisted value writes an empty name, which ValueNamed refuses on reading.
    return {};
}

template <typename Enum, std::size_t N>
Enum ValueNamed(const std::pair<Enum, std::string_view> (&names)[N], std::string_view name)
{
    for (const auto& [entry, entryName] : names)
        if (entryName == name)
            return entry;
    Refuse(DamagedMessage);
}

std::string DopantText(const ExerciseDopant& dopant)
{
    // The element is escaped so a ';' in it cannot add a field; DopantValue needs exactly four.
    return Escaped(dopant.element) + ";" + NumberText(dopant.levelMeV) + ";" + NumberText(dopant.densityLow) + ";" +
           NumberText(dopant.densityHigh);
}

ExerciseDopant DopantValue(std::string_view text)
{
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.size() != 4)
        Refuse(DamagedMessage);
    return ExerciseDopant{Unescaped(fields[0]), NumberValue(fields[1]), NumberValue(fields[2]), NumberValue(fields[3])};
}

// The body's lines: every setting of the exercise.
std::string BodyText(const Exercise& exercise)
{
    std::string body = "title=" + Escaped(exercise.title) + "\n";
    body += "material=" + std::to_string(exercise.materialCode) + "\n";
    body += "donor=" + DopantText(exercise.donor) + "\n";
    body += "acceptor=" + DopantText(exercise.acceptor) + "\n";
    std::string columns;
    for (ExerciseColumn column : exercise.columns)
        columns.append(columns.empty() ? "" : ";").append(NameOf(columnNames, column));
    body += "columns=" + columns + "\n";
    body += "temperatures=" + NumberText(exercise.firstT) + ";" + NumberText(exercise.lastT) + ";" +
            NumberText(exercise.stepT) + "\n";
    body += "noise=" + NumberText(exercise.noisePercent) + "\n";
    body += "seed=" + HexText(exercise.seed) + "\n";
    body += std::string("perStudent=") + (exercise.perStudent ? "1" : "0") + "\n";
    // One line per question under the repeated key "question", in order; its explanation is
    // escaped so a ';' in it leaves exactly three fields.
    for (const ExerciseQuestion& question : exercise.questions)
        body += "question=" + std::string(NameOf(questionNames, question.kind)) + ";" +
                NumberText(question.tolerancePercent) + ";" + Escaped(question.explanation) + "\n";
    body += "checkKey=" + HexText(exercise.checkKey[0]) + ";" + HexText(exercise.checkKey[1]) + "\n";
    return body;
}

std::map<std::string, std::vector<std::string>> BodySettings(std::string_view body)
{
    std::map<std::string, std::vector<std::string>> settings;
    // Each line, the last too, must end in a line break; splitting at the first '=' lets a value
    // hold further '=' signs.
    for (std::size_t start = 0; start < body.size();) {
        const std::size_t end = body.find('\n', start);
        if (end == std::string_view::npos)
            Refuse(DamagedMessage);
        const std::string_view line = body.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            Refuse(DamagedMessage);
        // A repeated key collects its values in file order; Setting refuses them, and only
        // "question" is read as a list.
        settings[std::string(line.substr(0, equals))].emplace_back(line.substr(equals + 1));
        start = end + 1;
    }
    return settings;
}

// The one value of `key`.
const std::string& Setting(const std::map<std::string, std::vector<std::string>>& settings, const std::string& key)
{
    const auto found = settings.find(key);
    // A missing key and a repeated one are both refused.
    if (found == settings.end() || found->second.size() != 1)
        Refuse(DamagedMessage);
    return found->second.front();
}

Exercise ExerciseOfBody(std::string_view body)
{
    const auto settings = BodySettings(body);
    Exercise exercise;
    exercise.title = Unescaped(Setting(settings, "title"));
    const std::string& material = Setting(settings, "material");
    // Exactly one digit, 0 to 9.
    if (material.size() != 1 || material[0] < '0' || material[0] > '9')
        Refuse(DamagedMessage);
    exercise.materialCode = material[0] - '0';
    exercise.donor = DopantValue(Setting(settings, "donor"));
    exercise.acceptor = DopantValue(Setting(settings, "acceptor"));
    const std::string& columns = Setting(settings, "columns");
    // Needed because Fields of "" gives one empty name, which ValueNamed would refuse.
    if (!columns.empty())
        for (std::string_view name : Fields(columns))
            exercise.columns.push_back(ValueNamed(columnNames, name));
    const std::vector<std::string_view> temperatures = Fields(Setting(settings, "temperatures"));
    if (temperatures.size() != 3)
        Refuse(DamagedMessage);
    exercise.firstT = NumberValue(temperatures[0]);
    exercise.lastT = NumberValue(temperatures[1]);
    exercise.stepT = NumberValue(temperatures[2]);
    exercise.noisePercent = NumberValue(Setting(settings, "noise"));
    exercise.seed = HexValue(Setting(settings, "seed"));
    const std::string& perStudent = Setting(settings, "perStudent");
    if (perStudent != "0" && perStudent != "1")
        Refuse(DamagedMessage);
    exercise.perStudent = perStudent == "1";
    // A body with no question line gives an exercise without questions.
    if (const auto questions = settings.find("question"); questions != settings.end())
        for (const std::string& text : questions->second) {
            const std::vector<std::string_view> fields = Fields(text);
            if (fields.size() != 3)
                Refuse(DamagedMessage);
            exercise.questions.push_back(ExerciseQuestion{ValueNamed(questionNames, fields[0]),
                                                          NumberValue(fields[1]), Unescaped(fields[2])});
        }
    const std::vector<std::string_view> key = Fields(Setting(settings, "checkKey"));
    if (key.size() != 2)
        Refuse(DamagedMessage);
    exercise.checkKey[0] = HexValue(key[0]);
    exercise.checkKey[1] = HexValue(key[1]);
    return exercise;
}

// A title or a question on one readable line.
std::string ReadableLine(std::string_view text)
{
    // Bytes below 0x20, such as line breaks and tabs, become spaces so the title keeps to its
    // header line; UTF-8 multibyte characters use bytes from 0x80 and stay as they are.
    std::string line(text);
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return line;
}

std::string WithUnixLineEnds(std::string_view text)
{
    std::string lines;
    // A CR LF pair and a lone CR each become one LF: "a\r\nb\rc" gives "a\nb\nc".
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '\r')
            lines += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n')
            lines += '\n';
    return lines;
}

// A line break and `label`, as a line of the file begins.
std::string LineStarting(std::string_view label)
{
    // With the line break in front, a label matches only at the start of a line; the first line
    // names the format, so no label stands at position 0.
    return std::string(1, '\n').append(label);
}

// The version the first line names; throws where it names none.
int VersionOf(std::string_view firstLine)
{
    if (!firstLine.starts_with(FormatName))
        Refuse(NotExerciseMessage);
    const std::string_view digits = firstLine.substr(FormatName.size());
    int version = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), version);
    // A version below 1 or text after the digits is refused.
    if (error != std::errc() || end != digits.data() + digits.size() || version < 1)
        Refuse(NotExerciseMessage);
    return version;
}

// What a file or a link says when it is cut short or changed.
struct RefusalMessages {
    const char* truncated;
    const char* damaged;
};
constexpr RefusalMessages fileMessages{TruncatedMessage, DamagedMessage};
constexpr RefusalMessages linkMessages{DamagedLinkMessage, DamagedLinkMessage};

Exercise ExerciseOfText(std::string_view bytes, const RefusalMessages& messages)
{
    // Strips a UTF-8 byte order mark that an editor may have added.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::string text = WithUnixLineEnds(bytes);
    // The version is read before the checksum is checked, so a newer file gets the version message
    // and not the damaged one.
    if (const int version = VersionOf(std::string_view(text).substr(0, text.find('\n')));
        version > ExerciseFormatVersion)
        Refuse("この演習ファイルは新しい形式（第 " + std::to_string(version) + " 版）です。開くには新しいソレミナが必要です。");
    // The last checksum line counts, and the text must end with a line break; a file cut off
    // before it gets the truncated message.
    const std::size_t checksumLine = text.rfind(LineStarting(ChecksumLabel));
    if (checksumLine == std::string::npos || !text.ends_with("\n"))
        Refuse(messages.truncated);
    // Keeps the line break in front of the checksum label, which matches the text the writer
    // hashed.
    const std::string_view signedPart = std::string_view(text).substr(0, checksumLine + 1);
    std::string_view checksum = std::string_view(text).substr(checksumLine + 1 + ChecksumLabel.size());
    checksum.remove_suffix(1);  // the line end
    if (checksum != HexText(KeyedHash(ChecksumKey, signedPart)))
        Refuse(messages.damaged);
    // The label must stand alone on its line; the +2 below skips the line breaks before and after
    // it.
    const std::size_t bodyLine = signedPart.find(LineStarting(BodyLabel) + "\n");
    if (bodyLine == std::string_view::npos)
        Refuse(DamagedMessage);
    std::string base64;
    // Joins the base64 lines back into one run.
    for (char c : signedPart.substr(bodyLine + BodyLabel.size() + 2))
        if (c != '\n')
            base64 += c;
    const std::optional<std::string> body = BytesOfBase64(base64, Base64Alphabet::Standard);
    if (!body)
        Refuse(DamagedMessage);
    Exercise exercise = ExerciseOfBody(Keystreamed(*body));
    // A body that parses but breaks a rule is refused as damaged, with the rule's own message
    // added in full-width brackets.
    try {
        ThrowIfExerciseInvalid(exercise);
    } catch (const EExercise& fault) {
        Refuse(std::string(DamagedMessage) + "（" + fault.what() + "）");
    }
    return exercise;
}

}  // namespace

std::string ExerciseFileText(const Exercise& exercise)
{
    // Refuses before anything is written, so a file is made only from an exercise that passes the
    // same check the reader runs.
    ThrowIfExerciseInvalid(exercise);
    std::string text = std::string(FormatName) + std::to_string(ExerciseFormatVersion) + "\n";
    // Title and questions are written readably, outside the keyed body.
    text += std::string(TitleLabel) + ReadableLine(exercise.title) + "\n";
    for (std::size_t i = 0; i < exercise.questions.size(); ++i)
        text += "問" + std::to_string(i + 1) + ": " + ExerciseQuestionText(exercise.questions[i].kind) + "\n";
    text += std::string(BodyLabel) + "\n";
    const std::string body = Base64Text(Keystreamed(BodyText(exercise)), Base64Alphabet::Standard);
    for (std::size_t at = 0; at < body.size(); at += Base64LineLength)
        text += body.substr(at, Base64LineLength) + "\n";
    // The hash covers every byte above the checksum line, including the last line break of the
    // base64.
    return text + std::string(ChecksumLabel) + HexText(KeyedHash(ChecksumKey, text)) + "\n";
}

Exercise ReadExerciseFile(std::string_view bytes)
{
    // The size is checked before anything is copied or decoded.
    if (static_cast<long long>(bytes.size()) > MaxExerciseFileBytes)
        Refuse(TooLargeMessage);
    return ExerciseOfText(bytes, fileMessages);
}

std::string ExerciseLinkFragment(const Exercise& exercise)
{
    // The whole file text is encoded, so the link carries its checksum too.
    return std::string(LinkPrefix) + Base64Text(ExerciseFileText(exercise), Base64Alphabet::UrlSafe);
}

Exercise ReadExerciseLinkFragment(std::string_view fragment)
{
    // Base64 is about 4/3 as long as its bytes: with a limit of 3000 bytes, fragments longer than
    // 4010 characters, the prefix included, are refused.
    if (fragment.size() > MaxExerciseFileBytes / 3 * 4 + LinkPrefix.size())
        Refuse(TooLargeMessage);
    // Accepts the fragment with or without its leading '#'.
    const std::string_view prefix = fragment.starts_with('#') ? LinkPrefix : LinkPrefix.substr(1);
    if (!fragment.starts_with(prefix))
        Refuse(NotExerciseMessage);
    const std::optional<std::string> text = BytesOfBase64(fragment.substr(prefix.size()), Base64Alphabet::UrlSafe);
    if (!text)
        Refuse(DamagedLinkMessage);
    // A checksum fault in a link gets the link's own message, whether the text was cut short or
    // changed.
    return ExerciseOfText(*text, linkMessages);
}
