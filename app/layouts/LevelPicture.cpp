#include "layouts/LevelPicture.h"

#include <algorithm>
#include <cmath>

#include "art/CarPalette.h"
#include "levelkit/Board.h"

namespace LevelPicture {

namespace {

const Color kGrass{0.45f, 0.72f, 0.38f, 1.0f};
const Color kAsphalt{0.33f, 0.36f, 0.42f, 1.0f};
const Color kLine{0.85f, 0.87f, 0.9f, 1.0f};
const Color kObstacle{0.62f, 0.45f, 0.3f, 1.0f};
const Color kGlass{0.75f, 0.88f, 0.98f, 1.0f};
const Color kMark{0.85f, 0.87f, 0.9f, 1.0f};
constexpr int kMargin = 4;
static_assert(kMaxCells <= kSize - 2 * kMargin);

// Pixel rectangle [x0, x1) × [y0, y1), rows bottom to top.
struct PixelRect {
    int x0, y0, x1, y1;
};

void Fill(PixelImage& image, PixelRect r, Color c) {
    for (int y = std::max(r.y0, 0); y < std::min(r.y1, image.height); ++y)
        for (int x = std::max(r.x0, 0); x < std::min(r.x1, image.width); ++x) image.Set(x, y, c);
}

// Cells are a whole number of pixels or more on small lots and a fraction on large ones: edges round down,
// so neighbouring cells never overlap or leave a gap.
struct Layout {
    float cell = 1.0f;
    float left = 0.0f;
    float top = 0.0f;  // the image row above the lot

    int X(int col) const { return static_cast<int>(std::floor(left + static_cast<float>(col) * cell)); }
    int Y(int row) const { return static_cast<int>(std::floor(top - static_cast<float>(row) * cell)); }
    // Board rows run down from the lot's top edge; image rows run up.
    PixelRect Of(const CellRect& r, int inset = 0) const {
        return {X(r.col) + inset, Y(r.row + r.rows) + inset, X(r.col + r.cols) - inset, Y(r.row) - inset};
    }
};

// The windscreen: a pale band across the car a quarter of its length behind the nose.
PixelRect Windscreen(const BoardCar& car, PixelRect body) {
    const int length = car.alongColumns ? body.x1 - body.x0 : body.y1 - body.y0;
    const int band = std::max(1, length / 5);
    const int back = std::max(1, length / 6);
    // A forward step toward higher rows points down the picture.
    if (car.alongColumns)
        return car.forward > 0 ? PixelRect{body.x1 - back - band, body.y0 + 1, body.x1 - back, body.y1 - 1}
                               : PixelRect{body.x0 + back, body.y0 + 1, body.x0 + back + band, body.y1 - 1};
    return car.forward > 0 ? PixelRect{body.x0 + 1, body.y0 + back, body.x1 - 1, body.y0 + back + band}
                           : PixelRect{body.x0 + 1, body.y1 - back - band, body.x1 - 1, body.y1 - back};
}

}  // namespace

PixelImage Plain() {
    PixelImage image(kSize, kSize, kGrass);
    Fill(image, {kMargin, kMargin, kSize - kMargin, kSize - kMargin}, kAsphalt);
    // A question mark of blocks: the hook, the stem and the dot.
    const int u = kSize / 16;
    const int cx = kSize / 2;
    Fill(image, {cx - 3 * u, 11 * u, cx + 3 * u, 12 * u}, kMark);
    Fill(image, {cx + 2 * u, 8 * u, cx + 3 * u, 12 * u}, kMark);
    Fill(image, {cx - 3 * u, 10 * u, cx - 2 * u, 12 * u}, kMark);
    Fill(image, {cx - u / 2, 7 * u, cx + 3 * u, 8 * u}, kMark);
    Fill(image, {cx - u / 2, 5 * u, cx + u / 2, 8 * u}, kMark);
    Fill(image, {cx - u / 2, 3 * u, cx + u / 2, 4 * u}, kMark);
    return image;
}

PixelImage Draw(const Level& level) {
    const std::optional<Board> board = Board::FromLevel(level);
    if (!board || board->CarCount() == 0 || board->Width() <= 0 || board->Height() <= 0 ||
        board->Width() > kMaxCells || board->Height() > kMaxCells)
        return Plain();
    Layout layout;
    const int room = kSize - 2 * kMargin;
    layout.cell = static_cast<float>(room) / static_cast<float>(std::max(board->Width(), board->Height()));
    layout.left = (kSize - layout.cell * static_cast<float>(board->Width())) / 2.0f;
    layout.top = kSize - (kSize - layout.cell * static_cast<float>(board->Height())) / 2.0f;

    PixelImage image(kSize, kSize, kGrass);
    Fill(image, layout.Of({0, 0, board->Width(), board->Height()}), kAsphalt);
    Fill(image, layout.Of({0, 0, board->Width(), board->Height()}, -1), kLine);
    Fill(image, layout.Of({0, 0, board->Width(), board->Height()}), kAsphalt);
    for (int row = 0; row < board->Height(); ++row)
        for (int col = 0; col < board->Width(); ++col)
            if (board->At(col, row) == Board::kBlocked) Fill(image, layout.Of({col, row, 1, 1}), kObstacle);
    const int inset = layout.cell >= 4.0f ? 1 : 0;
    for (int i = 0; i < board->CarCount(); ++i) {
        const BoardCar& car = board->Car(i);
        const PixelRect body = layout.Of(car.cells, inset);
        Fill(image, body, CarPalette::PaintColor(CarSkin::Classic, i));
        if (layout.cell >= 3.0f) Fill(image, Windscreen(car, body), kGlass);
    }
    return image;
}

}  // namespace LevelPicture
