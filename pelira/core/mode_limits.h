#pragma once

namespace pelira {

// Below 320x200 the menus and plots do not fit on the screen.
inline constexpr int kMinScreenWidth = 320;
inline constexpr int kMinScreenHeight = 200;
inline constexpr int kMaxScreenSide = 4096;

}  // namespace pelira
