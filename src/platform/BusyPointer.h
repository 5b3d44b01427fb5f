#pragma once
// The busy pointer a window shows over long work: setting it twice shows it once, so
// every "busy" is undone by exactly one "not busy".
namespace kestrane {

class BusyPointer
{
public:
    ~BusyPointer() { set(false); }
    void set(bool busy);

private:
    bool busy_ = false;
};

} // namespace kestrane
