/*
 * Update runs each frame: it sets the ducking, asks Wanted for a piece, and either stops playback
 * or calls Prepare until the piece is complete and can be played. The samples sit in a static
 * two-slot array indexed by piece, so unfinished work carries over from frame to frame. Switching
 * pieces empties the other slot first.
 */
#include "flow/GameMusic.h"

#include <array>
#include <memory>

#include "engine/audio/AudioPlayer.h"
#include "flow/GameController.h"
#include "platform/Nativebridge.h"
#include "progression/LoseGameUI.h"
#include "progression/LuckyBoxUI.h"
#include "progression/WinGameUI.h"

namespace {

struct Piece {
    std::shared_ptr<MusicTrack> building;
    MusicTrackPtr ready;
};

std::array<Piece, 2>& Pieces() {
    static std::array<Piece, 2> pieces;
    return pieces;
}

bool ResultScreenUp() {
    const WinGameUI* win = WinGameUI::Instance();
    const LoseGameUI* lose = LoseGameUI::Instance();
    const LuckyBoxUI* box = LuckyBoxUI::Instance();
    return (win && win->IsOpenOrOpening()) || (lose && lose->IsOpenOrOpening()) || (box && box->IsShowPanel());
}

}  // namespace

std::optional<MusicPiece> GameMusic::Wanted() {
    if (ResultScreenUp()) return std::nullopt;
    return GameController::isGameStage ? MusicPiece::Level : MusicPiece::Menu;
}

MusicTrackPtr GameMusic::Prepare(MusicPiece piece) {
    Piece& p = Pieces()[static_cast<std::size_t>(piece)];
    if (p.ready) return p.ready;
    // One piece lives at a time (each is megabytes of samples, and a phone's page has little memory): the
    // other one goes, silenced first, before this one is made.
    Piece& other = Pieces()[piece == MusicPiece::Menu ? 1 : 0];
    if (other.ready || other.building) {
        if (AudioPlayer::music() == other.ready) AudioPlayer::StopMusic();
        // Resetting the whole slot also drops half-made layers, so coming back to that piece
        // starts again from layer 0.
        other = Piece{};
    }
    if (!p.building) {
        p.building = std::make_shared<MusicTrack>();
        p.building->name = ClipSynth::MusicName(piece);
    }
    // The count of finished layers is the index of the next one. With three layers, two calls
    // return null and the third returns the track.
    const int layer = static_cast<int>(p.building->layers.size());
    p.building->layers.push_back(ClipSynth::MusicLayer(piece, layer));
    if (layer + 1 < ClipSynth::kMusicLayers) return nullptr;
    p.ready = std::move(p.building);
    return p.ready;
}

void GameMusic::Update() {
    const Nativebridge* bridge = Nativebridge::Instance();
    AudioPlayer::musicDucked(bridge && bridge->videoOnScreen);
    const std::optional<MusicPiece> wanted = Wanted();
    if (!wanted) {
        // Prepare is skipped here, so a half-built piece keeps its layers and goes on from there
        // if it is still wanted afterwards.
        AudioPlayer::StopMusic();
        return;
    }
    if (const MusicTrackPtr track = Prepare(*wanted)) AudioPlayer::PlayMusic(track);
}
