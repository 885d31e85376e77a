/*
 * Feeds ReadMeasuredData text held in memory: a header line naming columns, then rows of numbers.
 * Good input yields data.T plus one column per other quantity, which Column finds by quantity. Bad
 * input throws EMeasuredData carrying the line number and a message that quotes at most 40
 * characters of a field. ThrowIfNotText is checked separately, rejecting UTF-16 and text
 * containing NUL bytes, and a boundary test shows that exactly MaxMeasuredRows rows are accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/measured_data.h"

namespace {

TEST(ReadMeasuredData, ReadsEverySeparatorAndHeaderWord)
{
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"commas, English", "T,n,EF\n100,1e15,0.9\n200,2E15,0.85\n"},
        {"tabs, CR LF, units", "T (K)\tn (cm^-3)\tEF (eV)\r\n100\t1e15\t0.9\r\n200\t+2e15\t0.85\r\n"},
        {"blanks, Japanese, BOM, blank line", "\xEF\xBB\xBF温度（K）  電子濃度 フェルミ準位\n\n 100  1e15  0.9\n200 2e15 0.85"},
        {"commas with blanks", "T , n , EF\n100 , 1e15 , 0.9\n200, 2e15, 0.85\n\n"},
        {"quoted, as spreadsheets write it",
         "\"T (K; Kelvin)\",\"n (cm^-3)\",\"EF (eV)\"\r\n\"100\",\"1e15\",\"0.9\"\r\n200,2E15,0.85\r\n"},
        {"quoted, blanks", "\"T (K)\"  \"電子濃度\" EF\n100 \"1e15\" 0.9\n200 2e15 0.85"},
        {"trailing separators", "T,n,EF,\n100,1e15,0.9,\n200\t2e15\t0.85\t\n"},
        {"semicolons, decimal commas", "T;n;EF;\n100;1,0E+15;0,9\n200;2e15;0.85\n"},
        {"semicolons, quoted", "\"T (K)\";\"n (cm^-3)\";\"EF\"\n\"100\";\"1,0E+15\";\"0,9\"\n200 ; 2e15 ; 0,85\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MeasuredData data = ReadMeasuredData(c.text);
        // Every case must give the same T, n and EF values whatever its separators, quoting or
        // header words. T is kept in data.T, not in columns, so two columns remain.
        EXPECT_EQ(data.T, (std::vector<double>{100, 200}));
        ASSERT_EQ(data.columns.size(), 2u);
        ASSERT_TRUE(data.Column(MeasuredQuantity::n));
        EXPECT_EQ(data.Column(MeasuredQuantity::n)->values, (std::vector<double>{1e15, 2e15}));
        ASSERT_TRUE(data.Column(MeasuredQuantity::EF));
        EXPECT_EQ(data.Column(MeasuredQuantity::EF)->values, (std::vector<double>{0.9, 0.85}));
        // Column gives null for a quantity with no column, here p.
        EXPECT_FALSE(data.Column(MeasuredQuantity::p));
    }
}

// The transport columns alone, in English, in Japanese with full-width
// brackets and tabs, and quoted between semicolons with decimal commas.
TEST(ReadMeasuredData, ReadsTheTransportColumnsAlone)
{
    // The third text lists T, RH, muH and rho in another order, and Column still finds each by
    // quantity rather than position. "-8E2" and "-800" both read as -800.
    for (const std::string text : {
             "T (K),rho (Ω·cm),RH (cm^3/C),muH (cm^2/(V·s))\n100,2.5,-4e3,1600\n200,0.5,-8E2,1.6e3\n",
             "温度（K）\t抵抗率（Ω·cm）\tホール係数（cm^3/C）\tホール移動度\n100\t2.5\t-4e3\t1600\n200\t0.5\t-800\t1600\n",
             "\"T\";\"RH\";\"muH (cm^2/(V s))\";\"rho\"\n100;-4000;1600;2,5\n200;-800;1,6E3;0,5\n",
         }) {
        SCOPED_TRACE(text);
        const MeasuredData data = ReadMeasuredData(text);
        EXPECT_EQ(data.T, (std::vector<double>{100, 200}));
        ASSERT_EQ(data.columns.size(), 3u);
        ASSERT_TRUE(data.Column(MeasuredQuantity::rho));
        EXPECT_EQ(data.Column(MeasuredQuantity::rho)->values, (std::vector<double>{2.5, 0.5}));
        ASSERT_TRUE(data.Column(MeasuredQuantity::RH));
        EXPECT_EQ(data.Column(MeasuredQuantity::RH)->values, (std::vector<double>{-4000, -800}));
        ASSERT_TRUE(data.Column(MeasuredQuantity::muH));
        EXPECT_EQ(data.Column(MeasuredQuantity::muH)->values, (std::vector<double>{1600, 1600}));
        EXPECT_FALSE(data.Column(MeasuredQuantity::n));
    }
}

TEST(ReadMeasuredData, AFaultyFileNamesItsLineAndFault)
{
    // The list of accepted names that every unknown-column message ends with.
    const std::string names = "T、n、p、EF、rho、RH、muH、温度、電子濃度、正孔濃度、フェルミ準位、抵抗率、ホール係数、ホール移動度 のいずれか";
    std::string tooMany = "T,p\n";
    for (int row = 1; row <= MaxMeasuredRows + 1; ++row)
        tooMany += std::to_string(row) + ",1e15\n";
    // Long fields are quoted as their first 40 characters plus "…". The header field 温度 followed
    // by 150 x's is quoted as 温度 and 38 x's, so characters, not bytes, are counted. A zero Hall
    // coefficient is reported only as zero, because negative values pass.
    const struct {
        const char* name;
        std::string text;
        int line;
        std::string message;
    } cases[] = {
        {"not a number", "T,n\n100,1e15\n200,abc\n", 3, "3 行目: 「abc」は数値ではありません"},
        {"empty field", "T,n\n100,\n", 2, "2 行目: 「」は数値ではありません"},
        {"not finite", "T,n\n100,inf\n", 2, "2 行目: 「inf」は数値ではありません"},
        {"T zero", "T n\n0 1e15\n", 2, "2 行目: 温度 0 が 0 K 以下です"},
        {"T negative", "T n\n10 1e15\n-5 1e15\n", 3, "3 行目: 温度 -5 が 0 K 以下です"},
        {"density zero", "T,n,p\n100,1e15,0\n", 2, "2 行目: 濃度 0 が 0 以下です"},
        {"negative density", "T,p\n100,-1e15\n", 2, "2 行目: 濃度 -1e15 が 0 以下です"},
        {"resistivity zero", "T,rho\n100,0\n", 2, "2 行目: 抵抗率 0 が 0 以下です"},
        {"Hall coefficient zero", "T,RH\n100,-2e3\n200,0.0\n", 3, "3 行目: ホール係数 0.0 が 0 です"},
        {"negative Hall mobility", "T,muH\n100,-800\n", 2, "2 行目: ホール移動度 -800 が 0 以下です"},
        {"unknown column", "T,n,mobility\n", 1, "1 行目: 列名「mobility」は使えません（" + names + "）"},
        {"long number", "T,n\n100,1" + std::string(100000, '0') + "\n", 2,
         "2 行目: 「1" + std::string(39, '0') + "…」は数値ではありません"},
        {"huge field", "T,n" + std::string(1000000, 'x') + "\n", 1,
         "1 行目: 列名「n" + std::string(39, 'x') + "…」は使えません（" + names + "）"},
        {"cut between characters", "T 温度" + std::string(50 * 3, 'x') + "\n", 1,
         "1 行目: 列名「温度" + std::string(38, 'x') + "…」は使えません（" + names + "）"},
        {"semicolon beside a tab", "T;n\tp\n", 1,
         "1 行目: 列名「T;n」は使えません（" + names + "）。タブのある行ではセミコロンは区切りになりません"},
        {"single quotes", "'T','n'\n", 1,
         "1 行目: 列名「'T'」は使えません（" + names + "）。引用符は欄の両端の「\"」だけが読めます"},
        {"quote not closed", "\"T,n\n", 1, "1 行目: 引用符「\"」が閉じていません"},
        {"text after a quote", "\"T\" K,n\n", 1, "1 行目: 引用符で囲んだ欄「T」の後に「K」があります"},
        {"decimal comma in a comma line", "T,n\n100,\"1,5\"\n", 2,
         "2 行目: 「1,5」は数値ではありません。小数点のコンマはセミコロンで区切る行でだけ読めます"},
        {"decimal comma in a tab line", "T\tn\n100\t1,5\n", 2,
         "2 行目: 欄が 3 個あります（見出しは 2 個）。タブのある行ではコンマも区切りになります（小数点のコンマはセミコロンで区切る行でだけ読めます）"},
        {"separators differ", "T,n,p\n100;1e15\n", 2,
         "2 行目: 欄が 2 個あります（見出しは 3 個）。見出しはコンマかタブで、この行はセミコロンで区切られています"},
        {"one field", "T;n\n100\n", 2, "2 行目: 欄が 1 個あります（見出しは 2 個）"},
        {"repeated column", "T,n,電子濃度\n", 1, "1 行目: 列「電子濃度」が二つあります"},
        {"no temperature", "\nn,p\n1,2\n", 2, "2 行目: 温度の列 T がありません"},
        {"temperature alone", "T\n100\n", 1, "1 行目: n、p、EF、rho、RH、muH の列がありません"},
        {"fields missing", "T,n,p\n100,1e15\n", 2, "2 行目: 欄が 2 個あります（見出しは 3 個）"},
        {"no rows", "T,n\n\n", 2, "2 行目: データの行がありません"},
        {"empty file", "", 1, "1 行目: 見出しの行がありません"},
        {"too many rows", tooMany, MaxMeasuredRows + 2, "10002 行目: データが 10000 行を超えています"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadMeasuredData(c.text);
            // Reached only when no exception was thrown, which marks the case as failed.
            ADD_FAILURE() << "no error";
        } catch (const EMeasuredData& error) {
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// Exactly MaxMeasuredRows rows read without error, one row fewer than the case that fails.
TEST(ReadMeasuredData, TakesExactlyTheMostRows)
{
    std::string text = "T,EF\n";
    for (int row = 1; row <= MaxMeasuredRows; ++row)
        text += std::to_string(row) + ",-0.5\n";
    const MeasuredData data = ReadMeasuredData(text);
    EXPECT_EQ(data.T.size(), static_cast<std::size_t>(MaxMeasuredRows));
    EXPECT_EQ(data.Column(MeasuredQuantity::EF)->values.back(), -0.5);
}

TEST(ThrowIfNotText, NamesUtf16AndBinaryContent)
{
    using namespace std::string_literals;
    const std::string utf16 = "UTF-16 のファイルは読めません（UTF-8 か Shift_JIS で保存してください）";
    const std::string binary = "テキストファイルではありません（NUL 文字を含むバイナリファイルです）";
    // The s literals keep embedded NULs that a plain char pointer would cut at. The UTF-16LE case
    // without a mark and the single NUL show that the check looks at content, not only at a
    // leading mark.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;  // empty for text
    } cases[] = {
        {"UTF-8", "T,n\n100,1e15\n", ""},
        {"empty", "", ""},
        {"UTF-16LE with its mark", "\xFF\xFET\0,\0n\0"s, utf16},
        {"UTF-16BE with its mark", "\xFE\xFF\0T\0,\0n"s, utf16},
        {"UTF-16LE without a mark", "T\0,\0n\0\r\0\n\0"s + "1\0"s + "0\0"s, utf16},
        {"binary", "\x7F" "ELF\2\1\1\0\0\0\0\0\0\0\0\0\3\0>\0"s, binary},
        {"one NUL in text", "T,n\n100,1e15\0\n"s, binary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ThrowIfNotText(c.bytes);
            // Reached only when nothing was thrown, which is right only for the cases with an
            // empty message.
            EXPECT_EQ(c.message, "");
        } catch (const Exception& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

}  // namespace
