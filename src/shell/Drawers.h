#pragma once
// The note window's two drawers slide out from their tabs and back, one step per tick
// of a 10 ms timer.
namespace kestrane {

inline constexpr int DRAWER_START_WIDTH = 100;
inline constexpr int DRAWER_FULL_WIDTH = 4880; // an opening drawer stops growing from here
inline constexpr int DRAWER_STEP = 200;
inline constexpr int DRAWER_LEFT = 140;
inline constexpr int DRAWER_CLOSE_ZONE = 4400; // a press right of this closes the drawer
inline constexpr int DRAWER_TICK_MS = 10;

class Drawer
{
public:
    enum class Phase { Hidden, Opening, Open, Closing };

    // A click on the tab: starts opening from a narrow strip, whatever the state.
    void open();
    // A press at its right end, or a click in the body box: a visible drawer closes.
    void close();
    // A resize hides the drawer at once.
    void hide();
    // One timer tick; returns whether the timer keeps running.
    bool tick();

    Phase phase() const { return phase_; }
    bool visible() const { return phase_ != Phase::Hidden; }
    bool animating() const { return phase_ == Phase::Opening || phase_ == Phase::Closing; }
    int width() const { return width_; }

    // A press at x (drawer coordinates) closes the drawer.
    static bool closesAt(int x) { return x > DRAWER_CLOSE_ZONE; }
    // Where the close marker is drawn while the pointer is in the close zone.
    int closeMarkerX() const { return width_ - 100; }

private:
    Phase phase_ = Phase::Hidden;
    int width_ = DRAWER_START_WIDTH;
};

} // namespace kestrane
