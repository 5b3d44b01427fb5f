/*
 * Translates a keypad index into engine calls. Indexes 0 to 10 are the digit block and 28 to 33
 * the function column; the keys between them are handled one by one in the switch. Only the copy
 * keys return text for the clipboard; every other key changes the engine's state and returns
 * nothing. PrintListKey (26) and any index out of range fall to the default and do nothing here.
 */
#include "calculator/CalcKeys.h"

#include "formats/Text.h"

namespace kestrane {
namespace {

// The digit block from its top left: 7 8 9 / 4 5 6 / 1 2 3 / 0 and the point.
constexpr const char *kDigitKeys = "7894561230.";

// The function column from the top, keys 28 to 33.
constexpr CalcFunction kFunctionKeys[] = {
    CalcFunction::NaturalLog, CalcFunction::CommonLog, CalcFunction::Exponential,
    CalcFunction::Reciprocal, CalcFunction::Factorial, CalcFunction::IntegerPart,
};
constexpr int kFirstFunctionKey = 28;

} // namespace

std::optional<std::string> pressCalcKey(CalcEngine &engine, int index, int selectedLine)
{
    if (index >= 0 && index <= 10) {
        // Index 9 gives '0' and index 10 gives '.'.
        engine.pressDigit(kDigitKeys[index]);
        return std::nullopt;
    }
    if (index >= kFirstFunctionKey && index < CALC_KEY_COUNT) {
        // Key 28 gives NaturalLog and key 33 IntegerPart.
        engine.applyFunction(kFunctionKeys[index - kFirstFunctionKey]);
        return std::nullopt;
    }
    switch (index) {
    case 11:
        engine.pressEquals();
        break;
    case 12:
        engine.pressDivide();
        break;
    case 13:
        engine.pressMultiply();
        break;
    case 14:
        engine.pressSubtract();
        break;
    case 15:
        engine.pressAdd();
        break;
    case 16:
        engine.pressClear();
        break;
    case 17:
        engine.applyFunction(CalcFunction::Square);
        break;
    case 18:
        engine.applyFunction(CalcFunction::SquareRoot);
        break;
    case 19:
        engine.memoryClear();
        break;
    case 20:
        engine.memoryStore();
        break;
    case 21:
        engine.placeValue(engine.memory());
        break;
    case CopyMemoryKey:
        // Copies the memory label, which reads "Empty" until a value is stored.
        return trimBlanks(engine.memoryLabel());
    case TransferKey:
        engine.placeValue(engine.pickedValue());
        break;
    case CopyResultKey:
        return resultText(engine);
    case CopyItemKey:
        // A selectedLine of -1 names no line, so lineNumberText gives "0".
        return engine.lineNumberText(selectedLine);
    case ResetKey:
        engine.resetHistory();
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::string resultText(const CalcEngine &engine)
{
    return trimBlanks(engine.shownText() + " ");
}

} // namespace kestrane
