#pragma once
// The colours the game's screens share, so that a caption, a button or a plate reads the same on every screen.

#include "engine/core/Math.h"

namespace UiPalette {

inline const Color kInk{0.16f, 0.2f, 0.3f, 1.0f};  // text on light cards
inline const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color kSoftWhite{0.8f, 0.86f, 1.0f, 1.0f};  // captions on dark plates
inline const Color kOrange{1.0f, 0.62f, 0.15f, 1.0f};
inline const Color kGreen{0.3f, 0.72f, 0.4f, 1.0f};
inline const Color kBlue{0.3f, 0.62f, 1.0f, 1.0f};
inline const Color kGrey{0.55f, 0.6f, 0.68f, 1.0f};
inline const Color kPill{0.1f, 0.14f, 0.22f, 0.7f};  // the dark see-through plates behind counters and switches

}  // namespace UiPalette
