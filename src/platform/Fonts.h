#pragma once
// The program names its faces as the library's users know them ("Arial", "MS Sans Serif",
// "Courier", "Comic Sans MS"); these find the installed font that stands for each.
#include <QFont>
#include <QString>
#include <QWidget>
#include <string>

namespace kestrane {

// fontconfig's best installed match for a face name; Arial and Courier go to the
// metric-compatible Liberation fonts and Comic Sans MS to Comic Neue where they are installed.
QString installedFamily(const std::string &face);

// The installed font for a face name at a size in points.
QFont faceFont(const std::string &face, double points);

// Gives a face to a widget and every widget in it, each keeping its size.
void giveFace(QWidget *root, const std::string &face);

} // namespace kestrane
