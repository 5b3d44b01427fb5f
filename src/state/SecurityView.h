#pragma once
// What the security dialog's logic needs of its window: the two password boxes and the
// reminder box (Windows-1252), and showing or hiding it.
#include <string>

namespace kestrane {

class SecurityView
{
public:
    virtual ~SecurityView() = default;
    virtual std::string newPassword() const = 0; // "Enter Password"
    virtual std::string repeatedPassword() const = 0; // "Repeat Password"
    virtual std::string reminder() const = 0;
    // Empties both password boxes and puts the text into the reminder box.
    virtual void setEntries(const std::string &reminder) = 0;
    virtual void clearPasswords() = 0;
    virtual void showDialog() = 0;
    virtual void hideDialog() = 0;
};

} // namespace kestrane
