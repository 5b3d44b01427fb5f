#pragma once
// The desktop's colour dialog, opened on the colour the setting has.
#include "settings/Appearance.h"

#include <QPointer>
#include <QWidget>

namespace kestrane {

class QtColourChooser : public ColourChooser
{
public:
    void setParentWindow(QWidget *parent) { parent_ = parent; }
    std::optional<int32_t> chooseColour(int32_t current) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace kestrane
