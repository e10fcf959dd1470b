#pragma once
// The desktop's host: the ads and the share card are our own overlay (AdOverlay), the other host methods
// (start-up, agreement, login, SDK starts, vibration) have nothing behind them on a desktop and are only logged.

#include "platform/NativeHost.h"

class OverlayHost : public NativeHost {
public:
    void Call(const std::string& method, std::optional<bool> argument) override;
    std::string Name() const override { return "OverlayHost"; }
};
