/*
 * Maps the program's face names to installed font families through fontconfig and builds fonts
 * from them. installedFamily puts a free twin ahead of the named face in a pattern, lets
 * fontconfig fill in defaults and pick a match, and falls back to the name itself when nothing
 * matches. faceFont and giveFace both get their family through it.
 */
#include "platform/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <memory>

namespace kestrane {
namespace {

// The free fonts made to stand in for a face, asked for before the face itself: without
// them fontconfig takes Comic Sans for a calligraphic script.
const char *freeTwin(const std::string &face)
{
    if (face == "Arial")
        return "Liberation Sans";
    if (face == "Courier" || face == "Courier New")
        return "Liberation Mono";
    if (face == "Comic Sans MS")
        return "Comic Neue";
    return nullptr;
}

// Deleter so that a pattern from FcPatternCreate or FcFontMatch is destroyed on every return path.
struct PatternFree
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

} // namespace

QString installedFamily(const std::string &face)
{
    Pattern pattern(FcPatternCreate());
    // Added first, the twin ranks above the face in the family list, so fontconfig prefers it
    // where it is installed.
    if (const char *twin = freeTwin(face))
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(twin));
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(face.c_str()));
    // Configuration and default substitution must run before FcFontMatch, which expects a fully
    // filled pattern.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8 *family = nullptr;
    // family points into match, so it is converted to a QString before match is destroyed on
    // return.
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return QString::fromStdString(face);
    return QString::fromUtf8(reinterpret_cast<const char *>(family));
}

QFont faceFont(const std::string &face, double points)
{
    QFont font(installedFamily(face));
    // A size of zero or below keeps QFont's default size.
    if (points > 0)
        font.setPointSizeF(points);
    return font;
}

void giveFace(QWidget *root, const std::string &face)
{
    const QString family = installedFamily(face);
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // The root is not among its own children, so it is added in front of them.
    widgets.prepend(root);
    for (QWidget *widget : widgets) {
        QFont font = widget->font();
        // Only the family list is replaced; each widget keeps its own size, weight and style.
        font.setFamilies({ family });
        widget->setFont(font);
    }
}

} // namespace kestrane
