/*
 * Gives the standard car and obstacle catalogue entries their names as text, one switch for each
 * enum.
 */
#include "level/ElementDefinitions.h"

const char* ElementName(MovableElement element) {
    // There is no default case, so a compiler can warn when an enumerator is added without a name.
    // Max and values outside the enum both leave the switch and come out as "Max".
    switch (element) {
        case MovableElement::Movable3x5:
            return "Movable3x5";
        case MovableElement::Movable3x6:
            return "Movable3x6";
        case MovableElement::Movable3x9:
            return "Movable3x9";
        case MovableElement::Max:
            break;
    }
    return "Max";
}

const char* ElementName(ObstacleElement element) {
    switch (element) {
        case ObstacleElement::Bollard3x1:
            return "Bollard3x1";
        case ObstacleElement::ConcreteFence3x1:
            return "ConcreteFence3x1";
        case ObstacleElement::FireHydrant1x1:
            return "FireHydrant1x1";
        case ObstacleElement::MailBox2x2:
            return "MailBox2x2";
        case ObstacleElement::RoadCone2x2:
            return "RoadCone2x2";
        case ObstacleElement::TrashBin2x2:
            return "TrashBin2x2";
        case ObstacleElement::Max:
            break;
    }
    return "Max";
}
