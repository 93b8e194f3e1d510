// The evaluator interprets a text on its first call and runs the recorded arithmetic while the
// text stays the same; muparser, for comparison, parses once into byte code and evaluates that.
// Each benchmark does 1000 evaluations per iteration for X from 0.01 to 10; "per_eval" is the time
// of one evaluation.
#include <benchmark/benchmark.h>

#include <string>

#include "formula/formula_evaluator.h"
#include "state/math_error_notice.h"

#if ZEPO_HAVE_MUPARSER
#include <muParser.h>
#endif

namespace {

constexpr int kValues = 1000;

const char* const kShort = "(9,81/2)*x^2";
const char* const kMedium = "SIN(X)*EXP(-X/10)+LN(ABS(X)+1)";
// 240 characters.
const char* const kLong =
    "SIN(X)*COS(X/2)+SQR(ABS(X)+1)*2.5-LN(X*X+1)/3+EXP(-X/10)*ATAN(X)-(X-1)*(X+1)/(X*X+2)+"
    "ABS(SIN(X*3))*0.25+TAN(X/7)/(1+X*X)+LOG(X*X+10)-COS(X)^2+SIN(X)^2+(1+X)/(2+ABS(X))*3.75-"
    "SQR(X*X+4)/2+ATAN(X/3)*1.5+X*X*X/(100+X*X)-2.125*SIN(X/5)+0.5+X/1.5";

// Answers a math error with 1.0 and shows nothing. From 0.01 to 10 the three formulas meet no zero
// divisor, negative root or logarithm of zero, so the timings do not depend on this value.
struct SilentMathErrors : zepo::MathErrorHandler {
    double mathError(const char*) override { return 1.0; }
};

double xValue(int i) {
    return 0.01 * (i + 1);
}

void setPerEvaluation(benchmark::State& state) {
    // The rate is evaluations per second, and kInvert turns it into seconds per evaluation: 1000
    // iterations in 0.5 s are 1,000,000 evaluations, so 500 ns each. Call it after the loop, when
    // the iteration count is final.
    state.counters["per_eval"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kValues,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Zepo(benchmark::State& state, const char* formula) {
    SilentMathErrors errors;
    zepo::FormulaEvaluator evaluator(errors, 1);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kValues; ++i)
            sum += evaluator.evaluateWithX(formula, xValue(i));
        benchmark::DoNotOptimize(sum);
    }
    setPerEvaluation(state);
}
BENCHMARK_CAPTURE(BM_Zepo, short, kShort);
BENCHMARK_CAPTURE(BM_Zepo, medium, kMedium);
BENCHMARK_CAPTURE(BM_Zepo, long240, kLong);

// The case the record cannot help: two texts taking turns, so every call interprets and records
// afresh. Compare with the mean of the two texts interpreted alone (the evaluator before it
// recorded anything), to see what recording costs.
void BM_ZepoTakingTurns(benchmark::State& state) {
    SilentMathErrors errors;
    zepo::FormulaEvaluator evaluator(errors, 1);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kValues; ++i)
            sum += evaluator.evaluateWithX(i % 2 ? kShort : kMedium, xValue(i));
        benchmark::DoNotOptimize(sum);
    }
    setPerEvaluation(state);
}
BENCHMARK(BM_ZepoTakingTurns);

#if ZEPO_HAVE_MUPARSER
// The same formula in muparser's notation: lower-case names, sqrt, ln, log10, decimal point.
std::string muparserText(const char* formula) {
    std::string s;
    for (const char* p = formula; *p; ++p) {
        char c = *p;
        if (c == ',') c = '.';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        s += c;
    }
    auto replace = [&s](const std::string& from, const std::string& to) {
        for (std::size_t at = s.find(from); at != std::string::npos;
             at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
    };
    replace("sqr(", "sqrt(");
    replace("log(", "log10(");
    return s;
}

// Parses once per 1000 evaluations.
void BM_Muparser(benchmark::State& state, const char* formula) {
    const std::string text = muparserText(formula);
    double x = 0;
    mu::Parser parser;
    // The parser keeps the address of x and reads it at each Eval, so assigning x is enough for a
    // new value, and x must live as long as the parser is used.
    parser.DefineVar("x", &x);
    // The two notations must mean the same.
    SilentMathErrors errors;
    zepo::FormulaEvaluator evaluator(errors, 1);
    parser.SetExpr(text);
    x = 1.7;
    const double theirs = parser.Eval();
    const double ours = evaluator.evaluateWithX(formula, 1.7);
    // The tolerance is absolute near zero and relative for large results: the short formula gives
    // 14.17545 at 1.7, which allows about 1.5e-8. Written as a negated <=, the test also rejects
    // NaN.
    if (!(std::abs(theirs - ours) <= 1e-9 * (1 + std::abs(ours)))) {
        state.SkipWithError("muparser and the evaluator disagree");
        return;
    }
    for (auto _ : state) {
        // Setting the text again discards the byte code, so the first Eval below parses and the
        // other 999 reuse the result.
        parser.SetExpr(text);
        double sum = 0;
        for (int i = 0; i < kValues; ++i) {
            x = xValue(i);
            sum += parser.Eval();
        }
        benchmark::DoNotOptimize(sum);
    }
    setPerEvaluation(state);
}
BENCHMARK_CAPTURE(BM_Muparser, short, kShort);
BENCHMARK_CAPTURE(BM_Muparser, medium, kMedium);
BENCHMARK_CAPTURE(BM_Muparser, long240, kLong);
#endif

}  // namespace
