#pragma once
// The background music of the game scene: the home screen's piece on the home screen, the level's piece in a
// level, and none while a result screen (win, lose, lucky box) is up, so its jingle plays alone; a level
// after it starts its piece again. Under a rewarded video the music is ducked. The music switch works
// through the audio player's music volume, which the settings set from the stored switch before the first
// frame (SettingUI::ResetState), so a player who turned the music off never hears a note of it.
//
// A piece is made when it is wanted, one layer a frame (each a few tens of milliseconds in the browser), and
// kept until the other piece is wanted: only one piece's samples are held at a time.

#include <optional>

#include "engine/audio/ClipSynth.h"
#include "engine/core/Behaviour.h"

class GameMusic final : public Behaviour {
public:
    // The piece the game's state asks for now; none on a result screen.
    static std::optional<MusicPiece> Wanted();
    // The piece once every layer is made; null until then. Makes at most one layer per call.
    static MusicTrackPtr Prepare(MusicPiece piece);

protected:
    void Update() override;
};
