/*
 * Runs the calculator as a small state machine in which the accumulator, the typed entry, one
 * pending operator and the resultReady flag decide what each key does. Add and subtract evaluate
 * the pending operator and log a line for every key; multiply and divide evaluate chained values
 * without logging them; equals logs the operand, a rule and the result. Functions act on the
 * accumulator, and take the typed number only when the accumulator is 0. Any failure shows
 * LIMIT_MESSAGE instead of a number, whether the result is not finite, a division is by zero or
 * the entry does not parse.
 */
#include "calculator/CalcEngine.h"

#include "calculator/NumberText.h"
#include "calculator/Tools.h"
#include "formats/Text.h"

#include <cmath>
#include <optional>

namespace kestrane {
namespace {

// A number is right-aligned to this width after its marker.
constexpr size_t ALIGNED_WIDTH = 22;
// Key lines put their number 14 blanks after the marker, left-aligned, unlike the right-aligned
// result lines.
const std::string KEY_INDENT(14, ' ');
const std::string BLANK_MARKER = "    ";
const std::string EQUALS_MARKER = "   =";

// Any value other than add, subtract or multiply, including OP_NONE, gets the divide marker.
const char *operatorMarker(int16_t op)
{
    switch (op) {
    case OP_ADD:
        return "   +";
    case OP_SUBTRACT:
        return "   -";
    case OP_MULTIPLY:
        return "   *";
    default:
        return "   /";
    }
}

// Relies on OP_ADD to OP_DIVIDE being the consecutive values 1 to 4.
bool isOperator(int16_t op)
{
    return op >= OP_ADD && op <= OP_DIVIDE;
}

struct FunctionRule
{
    const char *marker;
    std::optional<double> (*apply)(double);
};

// Turns an infinity or NaN into nothing, so an overflow such as exp(1000) ends in the limit
// message.
std::optional<double> finite(double x)
{
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

FunctionRule ruleOf(CalcFunction f)
{
    switch (f) {
    case CalcFunction::Square:
        return { "  sq", [](double x) { return finite(x * x); } };
    case CalcFunction::SquareRoot:
        // Square root refuses negatives; both logarithms refuse 0 and negatives; the reciprocal
        // refuses 0.
        return { "sqrt", [](double x) { return x < 0 ? std::nullopt : finite(std::sqrt(x)); } };
    case CalcFunction::NaturalLog:
        return { "  nl", [](double x) { return x <= 0 ? std::nullopt : finite(std::log(x)); } };
    case CalcFunction::CommonLog:
        return { "  log", [](double x) {
                    // The common log is ln(x)/ln(10), so 100 gives 2 up to rounding.
                    return x <= 0 ? std::nullopt : finite(std::log(x) / std::log(10.0));
                } };
    case CalcFunction::Exponential:
        return { "  Exp", [](double x) { return finite(std::exp(x)); } };
    case CalcFunction::Reciprocal:
        return { "  1/x", [](double x) { return x == 0 ? std::nullopt : finite(1 / x); } };
    case CalcFunction::Factorial:
        return { "   n!", [](double x) { return Tools::factorial(x); } };
    case CalcFunction::IntegerPart:
        break;
    }
    // IntegerPart reaches this rule after the switch; truncation cannot fail.
    return { "  Int", [](double x) { return std::optional<double>(std::trunc(x)); } };
}

// A history line with its operator and function markers taken out, so that only its
// number (if any) remains.
std::string withoutMarkers(std::string line)
{
    // "sqrt" goes before "sq" so that no "rt" is left behind. "- " needs the blank, so the sign of
    // "-5" survives, while a rule line of dashes remains and then fails to parse. Removing "+"
    // turns "1E+20" into "1E20", which still reads back.
    for (const char *marker : { "sqrt", "sq", "+", "- ", "/", "*", "=" })
        line = removeAll(line, marker);
    return line;
}

} // namespace

CalcEngine::CalcEngine()
    : history_ { "      Calculation History", "" }
{ }

void CalcEngine::pressDigit(char d)
{
    // "0" stands for an empty entry, so the first key replaces it: "0" then '7' gives "7".
    if (entry_ == "0")
        entry_ = std::string(1, d);
    else
        entry_ += d;
    shownText_ = entry_ + " ";
}

void CalcEngine::pressBackspace()
{
    if (entry_.empty())
        return;
    // Backspace on a single character, even a lone "-", leaves "0" instead of an empty entry.
    if (entry_.size() == 1)
        entry_ = "0";
    else
        entry_.pop_back();
    shownText_ = entry_ + " ";
}

void CalcEngine::pressClear()
{
    accumulator_ = 0;
    entry_ = "0";
    pendingOp_ = OP_NONE;
    resultReady_ = 0;
    showValue(0);
}

void CalcEngine::pressAdd()
{
    pressAddOrSubtract(OP_ADD);
}

void CalcEngine::pressSubtract()
{
    // With nothing typed at the start or after an operator, minus begins a negative number.
    if (entry_ == "0" && (accumulator_ == 0 || pendingOp_ != OP_NONE)) {
        entry_ = "-";
        shownText_ = "- ";
        return;
    }
    pressAddOrSubtract(OP_SUBTRACT);
}

void CalcEngine::pressAddOrSubtract(int16_t op)
{
    // After a result the key continues from the accumulator and ignores a number typed since.
    const bool continuesResult = pendingOp_ == OP_NONE && resultReady_ == 1;
    if (isOperator(pendingOp_)) {
        evaluatePending();
    } else if (!continuesResult) {
        if (const auto typed = toNumber(entry_))
            accumulator_ = *typed;
    }
    // After 2 + 3, pressing + evaluates 5 but logs the typed 3. After a result such as "= 8", the
    // next + logs the accumulator, 8.
    const double logged = continuesResult ? accumulator_ : toNumber(entry_).value_or(0);
    appendKeyLine(operatorMarker(op), logged);
    showValue(accumulator_);
    resultReady_ = 1;
    pendingOp_ = op;
    entry_ = "0";
}

void CalcEngine::pressMultiply()
{
    pressMultiplyOrDivide(OP_MULTIPLY);
}

void CalcEngine::pressDivide()
{
    pressMultiplyOrDivide(OP_DIVIDE);
}

void CalcEngine::pressMultiplyOrDivide(int16_t op)
{
    // A chained value is shown but not logged.
    if (isOperator(pendingOp_)) {
        evaluatePending();
        showValue(accumulator_);
        entry_ = "0";
        pendingOp_ = OP_NONE;
        resultReady_ = 1;
    }
    // An entry of "0" means nothing was typed since, so the key only swaps the pending operator: 6
    // * then / leaves a divide pending. For 2 * 3 *, the second * shows 6, and since resultReady
    // is 1, that 6 stays on the display.
    if (entry_ == "0") {
        if (resultReady_ == 0)
            shownText_ = "0 ";
        pendingOp_ = op;
        resultReady_ = 0;
        return;
    }
    const auto typed = toNumber(entry_);
    appendKeyLine(BLANK_MARKER, typed.value_or(0));
    if (typed)
        accumulator_ = *typed;
    pendingOp_ = op;
    entry_ = "0";
}

void CalcEngine::pressEquals()
{
    // Set even when nothing is pending, so the next + or - continues from the accumulator.
    resultReady_ = 1;
    if (!isOperator(pendingOp_))
        return;
    // An entry wider than 22 characters would make the padding width in appendAlignedLine
    // underflow. "5 / =" fails because its operand is 0.
    if (!evaluatePending() || entry_.size() > ALIGNED_WIDTH) {
        abandonEquals();
        return;
    }
    // Logs the operand under the operator; the result follows below the rule.
    appendAlignedLine(operatorMarker(pendingOp_), entry_);
    appendRule();
    appendResult();
    showValue(accumulator_);
    entry_ = "0";
    pendingOp_ = OP_NONE;
}

// A failed equals says so, as a failed function does: a plain "0" would read as the
// answer.
void CalcEngine::abandonEquals()
{
    shownText_ = LIMIT_MESSAGE;
    entry_ = "0";
    pendingOp_ = OP_NONE;
}

void CalcEngine::applyFunction(CalcFunction f)
{
    // A function works on the accumulator; only an empty accumulator takes the typed number.
    if (accumulator_ == 0) {
        // With accumulator 0 and entry "9", square root gives 3. With a non-zero accumulator, the
        // typed entry is ignored.
        const auto typed = toNumber(entry_);
        if (!typed) {
            shownText_ = LIMIT_MESSAGE;
            return;
        }
        accumulator_ = *typed;
    }
    const FunctionRule rule = ruleOf(f);
    appendAlignedLine(rule.marker, toText(accumulator_));
    // For a square root, the rule is logged before the result is computed, so a failed root still
    // leaves its rule in the history; other functions leave only their marker line on failure.
    const bool ruleFirst = f == CalcFunction::SquareRoot;
    if (ruleFirst)
        appendRule();
    const auto result = rule.apply(accumulator_);
    if (!result) {
        // The accumulator, entry and pending operator are all kept, so the user can clear or go
        // on.
        shownText_ = LIMIT_MESSAGE;
        return;
    }
    accumulator_ = *result;
    if (!ruleFirst)
        appendRule();
    appendResult();
    showValue(accumulator_);
    entry_ = "0";
    pendingOp_ = OP_NONE;
    resultReady_ = 1;
}

void CalcEngine::memoryStore()
{
    // Reads the display instead of the accumulator, so a typed entry is stored as shown; when the
    // limit message is shown, it does not parse and nothing is stored.
    const auto shown = toNumber(shownText_);
    if (!shown)
        return;
    memory_ = *shown;
    memoryLabel_ = toText(memory_);
    memoryTip_ = memoryLabel_;
}

void CalcEngine::memoryClear()
{
    memory_ = 0;
    memoryLabel_ = "Empty";
}

void CalcEngine::placeValue(double v)
{
    showValue(v);
    // When nothing is typed, the value becomes the entry. Otherwise the typed entry is kept and
    // the accumulator takes the value rounded through 15 significant digits, so 1/3 becomes
    // 0.333333333333333.
    if (entry_ == "0") {
        entry_ = toText(v);
        return;
    }
    if (const auto rounded = toNumber(toText(v) + " "))
        accumulator_ = *rounded;
}

void CalcEngine::pickLine(int i)
{
    if (i < 0 || size_t(i) >= history_.size())
        return;
    // The header, blank lines and rule lines do not parse, so they leave pickedValue unchanged.
    if (const auto value = toNumber(withoutMarkers(history_[size_t(i)])))
        pickedValue_ = *value;
}

std::string CalcEngine::lineNumberText(int i) const
{
    const bool exists = i >= 0 && size_t(i) < history_.size();
    // Missing lines and lines with no leading number both give leadingValue 0, and so the text
    // "0".
    return toText(leadingValue(exists ? withoutMarkers(history_[size_t(i)]) : std::string()));
}

std::string CalcEngine::historyText() const
{
    std::string text;
    for (const auto &line : history_)
        text += line + "\r\n";
    return text;
}

void CalcEngine::resetHistory()
{
    // Only the history and the picked value are reset; the accumulator and memory are kept.
    history_ = { "    Calculation History", "" };
    pickedValue_ = 0;
}

void CalcEngine::typeCharacter(char c)
{
    // CR and '=' both mean equals, Esc clears and '\b' is backspace; any character not handled
    // here is ignored.
    switch (c) {
    case '+':
        return pressAdd();
    case '-':
        return pressSubtract();
    case '*':
        return pressMultiply();
    case '/':
        return pressDivide();
    case '\r':
    case '=':
        return pressEquals();
    case '\x1b':
        return pressClear();
    case '\b':
        return pressBackspace();
    default:
        if ((c >= '0' && c <= '9') || c == '.')
            pressDigit(c);
    }
}

bool CalcEngine::evaluatePending()
{
    const auto operand = toNumber(entry_);
    // An entry of "-" or "." alone does not parse, so the accumulator is left unchanged.
    if (!operand)
        return false;
    double result = 0;
    switch (pendingOp_) {
    case OP_ADD:
        result = accumulator_ + *operand;
        break;
    case OP_SUBTRACT:
        result = accumulator_ - *operand;
        break;
    case OP_MULTIPLY:
        result = accumulator_ * *operand;
        break;
    default:
        // Division by zero is refused before dividing; an overflowing result is refused by the
        // finiteness test below.
        if (*operand == 0)
            return false;
        result = accumulator_ / *operand;
    }
    if (!std::isfinite(result))
        return false;
    accumulator_ = result;
    return true;
}

void CalcEngine::showValue(double v)
{
    shownText_ = toText(v) + " ";
}

void CalcEngine::appendKeyLine(const std::string &marker, double v)
{
    history_.push_back(marker + KEY_INDENT + toText(v));
}

void CalcEngine::appendAlignedLine(const std::string &marker, const std::string &number)
{
    // Right-aligns the number: "12.5" gets 18 blanks, so the line ends 22 columns after a
    // four-character marker.
    history_.push_back(marker + std::string(ALIGNED_WIDTH - number.size(), ' ') + number);
}

void CalcEngine::appendRule()
{
    // Three blanks and 23 dashes span the 26 columns of a four-character marker plus the aligned
    // width.
    history_.push_back("   " + std::string(23, '-'));
}

void CalcEngine::appendResult()
{
    appendAlignedLine(EQUALS_MARKER, toText(accumulator_));
    // The empty line separates one calculation from the next.
    history_.push_back("");
}

} // namespace kestrane
