#pragma once
// The calculator: a one-register desk calculator with one pending operator evaluated left to
// right, eight one-argument functions, a memory, and a history of fixed-width text lines.
// Every key, popup command and typed character of the calculator window ends in one call
// here; the window then shows shownText, memoryLabel and history.
#include <cstdint>
#include <string>
#include <vector>

namespace kestrane {

enum class CalcFunction {
    Square,
    SquareRoot,
    NaturalLog,
    CommonLog,
    Exponential,
    Reciprocal,
    Factorial,
    IntegerPart
};

// The operator pending in pendingOp.
inline constexpr int16_t OP_NONE = 0;
inline constexpr int16_t OP_ADD = 1;
inline constexpr int16_t OP_SUBTRACT = 2;
inline constexpr int16_t OP_MULTIPLY = 3;
inline constexpr int16_t OP_DIVIDE = 4;

inline constexpr const char *LIMIT_MESSAGE = "System limit exceeded   ";

class CalcEngine
{
public:
    CalcEngine();

    void pressDigit(char d); // '0' to '9' or '.'
    void pressBackspace();
    void pressClear();
    void pressAdd();
    void pressSubtract();
    void pressMultiply();
    void pressDivide();
    void pressEquals();
    void applyFunction(CalcFunction f);
    void memoryStore();
    void memoryClear();
    void placeValue(double v);
    void pickLine(int i); // i from 0; a line that does not exist picks nothing
    std::string lineNumberText(int i) const; // "0" for a line without a number
    std::string historyText() const; // every line followed by CR LF
    void resetHistory();
    void typeCharacter(char c);

    double accumulator() const { return accumulator_; }
    const std::string &entry() const { return entry_; }
    int16_t pendingOp() const { return pendingOp_; }
    int16_t resultReady() const { return resultReady_; }
    double memory() const { return memory_; }
    double pickedValue() const { return pickedValue_; }
    const std::string &shownText() const { return shownText_; }
    const std::string &memoryLabel() const { return memoryLabel_; }
    const std::string &memoryTip() const { return memoryTip_; }
    const std::vector<std::string> &history() const { return history_; }

private:
    void pressAddOrSubtract(int16_t op);
    void pressMultiplyOrDivide(int16_t op);
    bool evaluatePending();
    void showValue(double v);
    void appendKeyLine(const std::string &marker, double v);
    void appendAlignedLine(const std::string &marker, const std::string &number);
    void appendRule();
    void appendResult();
    void abandonEquals();

    double accumulator_ = 0;
    std::string entry_ = "0";
    int16_t pendingOp_ = OP_NONE;
    int16_t resultReady_ = 0;
    double memory_ = 0;
    double pickedValue_ = 0;
    std::string shownText_ = "0 ";
    std::string memoryLabel_ = "Empty";
    std::string memoryTip_ = "Memory contents";
    std::vector<std::string> history_;
};

} // namespace kestrane
