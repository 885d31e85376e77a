/*
 * Checks how ReadRunParameters turns the eleven entry texts into run parameters. The texts are
 * kept as typed and the entered numbers as parsed. The model gets each value in its own units: meV
 * levels are multiplied by 0.001 and alpha by 0.0001. A text that is not a number raises
 * EConvertError, whose message quotes that text. The order in which the fields are read decides
 * which bad text is reported.
 */
#include <gtest/gtest.h>

#include "core/exceptions.h"
#include "core/run_parameters.h"

namespace {

ParameterTexts FormDefaults()
{
    return {"0", "0", "0", "0", "0.33", "0.55", "6", "1.170", "4.73", "636", "1"};
}

TEST(ReadRunParameters, ConvertsEntryUnitsToModelUnits)
{
    const RunParameters run =
        ReadRunParameters({"39", "1E16", "45", "1e10", "0.33", "0.55", "6", "1.170", "4.73", "636", "1"});
    EXPECT_EQ(run.texts[Eg0Field], "1.170");
    EXPECT_EQ(run.entered[dEdField], 39);
    EXPECT_EQ(run.entered[alphaField], 4.73);
    EXPECT_EQ(run.model.dEd, 39 * 0.001);
    EXPECT_EQ(run.model.Nd, 1e16);
    EXPECT_EQ(run.model.dEa, 45 * 0.001);
    EXPECT_EQ(run.model.Na, 1e10);
    EXPECT_EQ(run.model.me, 0.33);
    EXPECT_EQ(run.model.mh, 0.55);
    EXPECT_EQ(run.model.Mc, 6);
    EXPECT_EQ(run.model.Eg0, 1.17);
    EXPECT_EQ(run.model.alpha, 4.73 * 0.0001);
    EXPECT_EQ(run.model.beta, 636);
}

TEST(ReadRunParameters, TheMaterialCodeIsNeverConverted)
{
    ParameterTexts texts = FormDefaults();
    texts[MaterialCodeField] = "not a number";
    EXPECT_NO_THROW(ReadRunParameters(texts));
}

// The message of the conversion error that reading `texts` raises.
std::string ConversionError(const ParameterTexts& texts)
{
    try {
        ReadRunParameters(texts);
    } catch (const EConvertError& error) {
        return error.what();
    }
    return "no error";
}

TEST(ReadRunParameters, AnEmptyBandGapFails)
{
    ParameterTexts texts = FormDefaults();
    texts[Eg0Field] = "";
    // An empty text is not read as zero: it raises, and the message quotes the empty text.
    EXPECT_EQ(ConversionError(texts), "'' は浮動小数点数ではありません");
}

TEST(ReadRunParameters, TheBandGapFieldsAreReadBeforeTheMasses)
{
    ParameterTexts texts = FormDefaults();
    // Both texts are bad, yet the message names beta.
    texts[meField] = "mass";
    texts[betaField] = "beta";
    EXPECT_EQ(ConversionError(texts), "'beta' は浮動小数点数ではありません");
}

}  // namespace
