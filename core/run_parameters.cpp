#include "core/run_parameters.h"

#include "core/number_text.h"

RunParameters ReadRunParameters(const ParameterTexts& texts)
{
    RunParameters run{texts, {}, {}};
    // The dopant fields, then the band-gap fields, then the masses: the order
    // decides which error is shown when several fields are bad.
    for (ParameterField field : {dEdField, NdField, dEaField, NaField, Eg0Field, alphaField, betaField,
                                 meField, mhField, McField})
        run.entered[field] = FloatFromText(texts[field]);

    const auto& v = run.entered;
    run.model = ModelParameters{
        .dEd = v[dEdField] * 0.001,
        .Nd = v[NdField],
        .dEa = v[dEaField] * 0.001,
        .Na = v[NaField],
        .me = v[meField],
        .mh = v[mhField],
        .Mc = v[McField],
        .Eg0 = v[Eg0Field],
        .alpha = v[alphaField] * 0.0001,
        .beta = v[betaField],
    };
    return run;
}
