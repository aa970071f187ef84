// Compiling a formula of 200 KB: a product of about 1300 bracketed sums, the shape that made every
// parse level scan the rest of the text.
#include <string>

#include "bench_output.h"
#include "benchmarks.h"
#include "framework/formula/formula_tree.h"

namespace bench {

void formula_parse_200kb()
{
    const std::string factor = "(SIN(X)+COS(X)*X^2-SQRT(ABS(X))/(1+X*X)+EXP(-X/1E3)*LN(2+X^2)+2^-1*PI-3.25*X"
                               "+ATAN(X/7)-SQR(X-1)*TANH(X/2)+1.5E3/(X^2+1E5)-INT(X*10)/10+FRAC(X)*RECT(X-0.5))";
    std::string text = factor;
    while (text.size() < 200000)
        text += (text.size() / factor.size()) % 3 == 0 ? "/" : "*", text += factor;
    bool compiled = true;
    const double ms = best_ms(5, [&] { compiled = !framework::parse_formula(text).empty() && compiled; });
    if (!compiled) std::printf("formula-parse-200kb: the formula did not compile\n");
    print("formula-parse-200kb", ms, "ms");
}

}  // namespace bench
