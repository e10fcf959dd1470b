#pragma once
// What every panel is to the widget registry: a name under which its widgets are registered.

#include <string>

class IUIBase {
public:
    virtual ~IUIBase() = default;
    virtual std::string Name() const = 0;
};
