// Drives the calculator engine with fuzzed keys: each byte is one key, typed or pressed.
#include "calculator/CalcEngine.h"

using namespace kestrane;

// Each byte's value modulo 24 picks an action. Values 14 to 23 type the byte itself as a
// character, and byte / 24, from 0 to 10, gives the function, line or line number that the action
// takes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CalcEngine engine;
    for (size_t k = 0; k < size; ++k) {
        const auto byte = data[k];
        switch (byte % 24) {
        case 0:
            engine.pressBackspace();
            break;
        case 1:
            engine.pressClear();
            break;
        case 2:
            engine.pressAdd();
            break;
        case 3:
            engine.pressSubtract();
            break;
        case 4:
            engine.pressMultiply();
            break;
        case 5:
            engine.pressDivide();
            break;
        case 6:
            engine.pressEquals();
            break;
        case 7:
            engine.applyFunction(static_cast<CalcFunction>((byte / 24) % 8));
            break;
        case 8:
            engine.memoryStore();
            break;
        case 9:
            engine.memoryClear();
            break;
        case 10:
            engine.pickLine(byte / 24);
            break;
        case 11:
            engine.resetHistory();
            break;
        case 12:
            // Bytes here run from 12 to 252, so the values run from 1.2e301 to 2.52e302 and push
            // very large numbers into the engine.
            engine.placeValue(double(byte) * 1e300);
            break;
        case 13:
            engine.lineNumberText(byte / 24);
            break;
        default:
            engine.typeCharacter(static_cast<char>(byte));
            break;
        }
    }
    // Formats the whole history at the end, so whatever the keys built is read back as well.
    engine.historyText();
    return 0;
}
