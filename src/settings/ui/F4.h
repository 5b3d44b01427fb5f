#pragma once
// The appearance options: the font face and size, the colours of the note window with their
// previews, the stay-on-top and reset boxes, Apply and Close. A module window of the frame,
// created hidden with it and afterwards only shown and hidden; it keeps its choices meanwhile.
#include "settings/Appearance.h"

#include <QWidget>
#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace kestrane {

class F4 : public QWidget, public OptionsView
{
    Q_OBJECT
public:
    explicit F4(QWidget *parent = nullptr);
    // Apply, the colour buttons and the stay-on-top box run the appearance logic.
    void attach(AppearanceContext &ctx) { ctx_ = &ctx; }

    // Moves the window; lengths in twips.
    void placeOptions(int left, int top);
    // The "File" menu that stands in place of the frame's menus while the window shows.
    QMenu *fileMenu() const { return fileMenu_; }
    QLabel *preview(Preview preview) const { return previews_[size_t(preview)]; }

    // OptionsView
    std::optional<std::string> selectedFace() const override;
    std::optional<int> selectedSize() const override;
    bool stayOnTopTicked() const override;
    bool resetTicked() const override;
    void selectFace(const std::optional<std::string> &face) override;
    void selectSize(std::optional<int> points) override;
    void setStayOnTopTicked(bool ticked) override;
    void setResetTicked(bool ticked) override;
    void setPreviewFace(const std::string &face) override;
    void setPreviewTextColour(Preview preview, int32_t colour) override;
    void setPreviewBackColour(Preview preview, int32_t colour) override;

signals:
    // "Close" or "Close Options Module": the note window takes the window's place again.
    void closed();
    // The pointer is over the window's background.
    void pointerAtRest();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QWidget *buildFaceGroup();
    QWidget *buildSizeGroup();
    QWidget *buildColourGroup();
    QWidget *buildBoxes();
    QWidget *buildButtons();
    void showPreviewFont();
    void colourButton(ColourButton button);

    AppearanceContext *ctx_ = nullptr;
    QButtonGroup *faces_ = nullptr;
    QButtonGroup *sizes_ = nullptr;
    std::array<QLabel *, 2> previews_ {};
    QCheckBox *stayOnTop_ = nullptr; // Check1
    QCheckBox *reset_ = nullptr; // Check2
    QMenu *fileMenu_ = nullptr;
    // The previews start in Arial at 9.75 points, until an option is chosen.
    std::string previewFace_ = "Arial";
    double previewPoints_ = 9.75;
};

} // namespace kestrane
