#pragma once
// The desktop's clipboard as plain text.
#include "state/Clipboard.h"

namespace kestrane {

class QtClipboard : public Clipboard
{
public:
    std::string text() const override;
    void setText(const std::string &text) override;
    void clear() override;
};

} // namespace kestrane
