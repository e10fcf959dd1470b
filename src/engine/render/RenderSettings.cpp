/*
 * Holds the one shared settings object, built on first use.
 */
#include "engine/render/RenderSettings.h"

RenderSettings& RenderSettings::current() {
    static RenderSettings settings;
    return settings;
}
