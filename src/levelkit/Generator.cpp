#include "levelkit/Generator.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "level/LevelLoader.h"

GeneratorParams GeneratorParams::ChallengeLike(int cars, std::uint32_t seed) {
    GeneratorParams p;
    // For 20 cars the area is about 804 cells; sqrt(804 * 0.62) / 3 is about 7.44, so the width is
    // 3 * 7 = 21 and the height ceil(804.4 / 21) = 39. The width stays a multiple of 3, and the
    // height rounds up so the area is not cut short.
    const float area = static_cast<float>(cars) * 18.1f / 0.45f;
    p.width = 3 * static_cast<int>(std::lround(std::sqrt(area * 0.62f) / 3.0f));
    p.height = static_cast<int>(std::ceil(area / static_cast<float>(p.width)));
    p.cars = cars;
    p.obstacleDensity = 0.01f;
    p.movingShare = 0.2f;
    p.targetDepth = 2 + cars / 20;
    p.seed = seed;
    return p;
}

namespace {

// A std::mt19937 (whose output the standard fixes) with our own mapping to ranges, so a seed gives the same
// level with any standard library.
class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}

    // Integer in [0, n); 0 when n <= 0.
    int Below(int n) {
        if (n <= 0) return 0;
        // The high half of the 64-bit product scales the 32-bit draw to the range: a draw of
        // 0x80000000 with n = 4 gives 2.
        return static_cast<int>((static_cast<std::uint64_t>(engine_()) * static_cast<std::uint32_t>(n)) >> 32);
    }
    // Float in [0, 1).
    float Unit() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

    // Walks from the last item down and swaps each with one at or before it. std::shuffle would
    // not do, as the standard leaves its use of the engine open.
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
            std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(Below(i + 1))]);
    }

    // An index drawn with the given weights (all zero: uniform).
    template <typename T, typename Weight>
    int Pick(const std::vector<T>& items, Weight weight) {
        float total = 0.0f;
        for (const T& item : items) total += std::max(0.0f, weight(item));
        if (total <= 0.0f) return Below(static_cast<int>(items.size()));
        float x = Unit() * total;
        for (size_t i = 0; i < items.size(); ++i) {
            x -= std::max(0.0f, weight(items[i]));
            if (x < 0.0f) return static_cast<int>(i);
        }
        return static_cast<int>(items.size()) - 1;
    }

private:
    std::mt19937 engine_;
};

struct Candidate {
    CellRect rect;
    int angle = 0;
    float score = 0.0f;
};

// Grid rectangle of a footprint turned to the angle, anchored at (col, row) as its top-left cell.
CellRect Turned(Vector2Int footprint, int angle, int col, int row) {
    const bool across = angle == 90 || angle == 270;
    return {col, row, across ? footprint.y : footprint.x, across ? footprint.x : footprint.y};
}

class Construction {
public:
    Construction(const GeneratorParams& params, const LevelDatabase& catalogues, Solver& solver)
        : params_(params),
          catalogues_(catalogues),
          solver_(solver),
          rng_(params.seed),
          board_(params.width, params.height),
          reserved_(static_cast<size_t>(params.width * params.height), 0),
          level_(Vector2(static_cast<float>(params.width), static_cast<float>(params.height))) {}

    // Obstacles and the list of cars to place; false when a fixed car does not fit.
    bool Begin() {
        if (!ReserveFixedCars()) return false;
        PlaceObstacles();
        solver_.ProveExitOrder(board_);  // every placement reads the proof of the board so far
        types_ = CarTypes();
        return true;
    }

    // Places the next car of the list; false once every car has had its turn (the fixed cars are then added).
    bool PlaceNext() {
        const int total = static_cast<int>(types_.size());
        if (next_ >= total) {
            if (!finished_) {
                for (const MovableObjectData& fixed : params_.fixedCars) level_.movableObjects.push_back(fixed);
                finished_ = true;
            }
            return false;
        }
        // A car that no longer fits is tried once more as the smallest kind.
        const auto& type = types_[static_cast<size_t>(next_)];
        if (!PlaceCar(type, next_, total) && smallest_ && type != smallest_) PlaceCar(smallest_, next_, total);
        ++next_;
        return true;
    }

    Level& TakeLevel() { return level_; }

private:
    bool Reserved(const CellRect& rect) const {
        for (int r = rect.row; r < rect.row + rect.rows; ++r)
            for (int c = rect.col; c < rect.col + rect.cols; ++c)
                if (reserved_[static_cast<size_t>(r * params_.width + c)]) return true;
        return false;
    }

    void Reserve(const CellRect& rect) {
        for (int r = rect.row; r < rect.row + rect.rows; ++r)
            for (int c = rect.col; c < rect.col + rect.cols; ++c)
                reserved_[static_cast<size_t>(r * params_.width + c)] = 1;
    }

    // Lanes of a body to the lot edge, in the negative and positive direction of its axis.
    CellRect LaneOf(const CellRect& r, bool alongColumns, bool positive) const {
        // On a lot 18 wide, a body at column 5 covering 9 columns has a positive lane of 4 columns
        // from 14 and a negative one of 5 from 0. A body at the edge gets a lane of zero size on
        // that side.
        if (alongColumns)
            return positive ? CellRect{r.col + r.cols, r.row, params_.width - r.col - r.cols, r.rows}
                            : CellRect{0, r.row, r.col, r.rows};
        return positive ? CellRect{r.col, r.row + r.rows, r.cols, params_.height - r.row - r.rows}
                        : CellRect{r.col, 0, r.cols, r.row};
    }

    // The fixed cars leave first, so they are added last; their bodies and the shorter of their lanes stay
    // clear of everything placed before them.
    bool ReserveFixedCars() {
        for (const MovableObjectData& fixed : params_.fixedCars) {
            const ElementPlacement p = PlaceElement(fixed, level_.size);
            const auto cells =
                fixed.element ? BodyCells(p.position, p.yaw, fixed.element->Size(), level_.size) : std::nullopt;
            // The order matters: Reserved indexes without a range check, so it may be asked only
            // once the cells are known and inside the lot. It also refuses a car that covers the
            // body or kept lane of one listed earlier.
            if (!cells || !cells->Inside(params_.width, params_.height) || Reserved(*cells)) {
                Log::Error("generator: a fixed car does not fit the " + std::to_string(params_.width) + " x " +
                           std::to_string(params_.height) + " lot");
                return false;
            }
            const bool alongColumns = MakeBoardCar(*cells, fixed.angle, 0).alongColumns;
            const CellRect low = LaneOf(*cells, alongColumns, false);
            const CellRect high = LaneOf(*cells, alongColumns, true);
            Reserve(*cells);
            // Equal lanes go to the low side. A car already at the edge it drives toward or away
            // from has an empty shorter lane and reserves its body alone.
            Reserve(low.cols * low.rows <= high.cols * high.rows ? low : high);
        }
        return true;
    }

    void PlaceObstacles() {
        std::vector<std::shared_ptr<const Obstacle>> still, moving;
        for (const auto& o : catalogues_.obstacles) (o->isMoving ? moving : still).push_back(o);
        if (still.empty() && moving.empty()) return;
        // An 18 x 27 lot at 0.01 wants lround(4.86) = 5 cells. The last obstacle may overshoot
        // this, and the limit of 50 * (5 + 1) = 300 attempts ends the loop when obstacles no
        // longer fit.
        const int wanted = static_cast<int>(std::lround(params_.obstacleDensity * params_.width * params_.height));
        int covered = 0;
        for (int attempt = 0; covered < wanted && attempt < 50 * (wanted + 1); ++attempt) {
            const bool pickMoving = !moving.empty() && (still.empty() || rng_.Unit() < params_.movingShare);
            const auto& pool = pickMoving ? moving : still;
            const auto& def =
                pool[static_cast<size_t>(rng_.Pick(pool, [](const auto& d) { return d->generatorPR; }))];
            const int angle = 90 * rng_.Below(4);
            CellRect rect = Turned(def->fieldElement.size, angle, 0, 0);
            rect.col = rng_.Below(params_.width - rect.cols + 1);
            rect.row = rng_.Below(params_.height - rect.rows + 1);
            if (!board_.IsFree(rect) || Reserved(rect) || TouchesObstacle(rect)) continue;
            board_.AddObstacle(rect, def->isMoving);
            level_.obstacles.emplace_back(def, RecordAnchor(rect, angle), angle, false);
            covered += rect.cols * rect.rows;
        }
    }

    // Obstacles keep a cell apart so they never wall off a stretch of the lot.
    bool TouchesObstacle(const CellRect& rect) const {
        // The ring of one cell includes the diagonals and is clipped to the lot, so an obstacle
        // may still stand against the edge.
        for (int r = std::max(0, rect.row - 1); r < std::min(params_.height, rect.row + rect.rows + 1); ++r)
            for (int c = std::max(0, rect.col - 1); c < std::min(params_.width, rect.col + rect.cols + 1); ++c)
                if (board_.At(c, r) == Board::kBlocked) return true;
        return false;
    }

    // Draws the kinds of the cars to build, in placing order, and sets smallest_ on the way, so
    // Run must call it before the fallback. Generate has refused an empty car catalogue, so at
    // least one of the two lists has entries.
    std::vector<std::shared_ptr<const MovableObject>> CarTypes() {
        std::vector<std::shared_ptr<const MovableObject>> longCars, shortCars, types;
        const auto area = [](const MovableObject& d) { return d.fieldElement.size.x * d.fieldElement.size.y; };
        for (const auto& m : catalogues_.movableObjects) {
            (m->IsLong() ? longCars : shortCars).push_back(m);
            if (!smallest_ || area(*m) < area(*smallest_)) smallest_ = m;
        }
        const int count = std::max(0, params_.cars - static_cast<int>(params_.fixedCars.size()));
        // The share is taken of all cars, fixed ones included: 0.15 of 20 asks for 3 long ones.
        // The next lines raise a positive share to at least one, use long cars alone when there
        // are no short ones, and cap the number at what is left to build.
        int longCount = longCars.empty() ? 0 : static_cast<int>(std::lround(params_.longShare * params_.cars));
        if (params_.longShare > 0.0f && !longCars.empty()) longCount = std::max(1, longCount);
        if (shortCars.empty()) longCount = count;
        longCount = std::min(longCount, count);
        for (int i = 0; i < count; ++i) {
            const auto& pool = i < longCount ? longCars : shortCars;
            types.push_back(
                pool[static_cast<size_t>(rng_.Pick(pool, [](const auto& d) { return d->generatorPR; }))]);
        }
        rng_.Shuffle(types);
        return types;
    }

    Candidate Oriented(const MovableObject& def) {
        Candidate c;
        const bool vertical = rng_.Below(2) == 0;
        c.angle = vertical ? 180 * rng_.Below(2) : 90 + 180 * rng_.Below(2);
        c.rect = Turned(def.fieldElement.size, c.angle, 0, 0);
        return c;
    }

    // A random placement, mostly against a car already standing so the lot packs tightly.
    Candidate RandomCandidate(const MovableObject& def) {
        Candidate c = Oriented(def);
        if (board_.CarCount() > 0 && rng_.Unit() < 0.8f) {
            const CellRect& e = board_.Car(rng_.Below(board_.CarCount())).cells;
            // Both slides keep at least one row or column shared with e. With e on rows 10 to 12
            // and a body of 9 rows, slideRow runs from 2 to 12. Overlaps and the lot's bounds are
            // not checked here; that is left to Placeable.
            const int slideRow = e.row - c.rect.rows + 1 + rng_.Below(e.rows + c.rect.rows - 1);
            const int slideCol = e.col - c.rect.cols + 1 + rng_.Below(e.cols + c.rect.cols - 1);
            switch (rng_.Below(4)) {
                case 0:
                    c.rect.col = e.col - c.rect.cols, c.rect.row = slideRow;
                    break;
                case 1:
                    c.rect.col = e.col + e.cols, c.rect.row = slideRow;
                    break;
                case 2:
                    c.rect.row = e.row - c.rect.rows, c.rect.col = slideCol;
                    break;
                default:
                    c.rect.row = e.row + e.rows, c.rect.col = slideCol;
                    break;
            }
        } else {
            c.rect.col = rng_.Below(params_.width - c.rect.cols + 1);
            c.rect.row = rng_.Below(params_.height - c.rect.rows + 1);
        }
        return c;
    }

    // A random placement covering a random cell of `area`.
    Candidate Through(const MovableObject& def, const CellRect& area) {
        Candidate c = Oriented(def);
        const int col = area.col + rng_.Below(area.cols);
        const int row = area.row + rng_.Below(area.rows);
        // The body is shifted back by less than its own size, so it still covers the chosen cell.
        // The area must not be empty, which Candidates checks first.
        c.rect.col = col - rng_.Below(c.rect.cols);
        c.rect.row = row - rng_.Below(c.rect.rows);
        return c;
    }

    bool Placeable(const Candidate& c) const {
        if (!board_.IsFree(c.rect) || Reserved(c.rect)) return false;
        const bool alongColumns = c.angle == 90 || c.angle == 270;
        // One lane clear of everything on board_ is enough, since cars placed later leave earlier.
        // Reserved cells may lie in that lane: the fixed cars are gone by the time this one
        // drives.
        return board_.IsFree(LaneOf(c.rect, alongColumns, false)) ||
               board_.IsFree(LaneOf(c.rect, alongColumns, true));
    }

    // Share of the cells around the body that are taken or outside the lot.
    float Contact(const CellRect& r) const {
        // Corners do not count. A 3 x 9 body has 24 neighbouring cells; upright against the left
        // edge with nothing else near, it scores 9 / 24 = 0.375.
        int taken = 0;
        auto cell = [&](int c, int row) {
            const bool outside = c < 0 || row < 0 || c >= params_.width || row >= params_.height;
            taken += (outside || board_.At(c, row) != Board::kEmpty) ? 1 : 0;
        };
        for (int c = r.col; c < r.col + r.cols; ++c) cell(c, r.row - 1), cell(c, r.row + r.rows);
        for (int row = r.row; row < r.row + r.rows; ++row) cell(r.col - 1, row), cell(r.col + r.cols, row);
        return static_cast<float>(taken) / static_cast<float>(2 * (r.cols + r.rows));
    }

    // The free car at the start of the chain that ends in one of the deepest cars: shutting it in makes the
    // chain one longer.
    int DeepestChainHead() {
        // The oldest of the deepest cars, so that successive placements work on the same chain.
        int car = -1;
        for (int e = 0; e < board_.CarCount() && car < 0; ++e) {
            if (solver_.Round(e) == solver_.Depth()) car = e;
        }
        if (car < 0) return -1;
        // Each step goes to a blocker exactly one round lower in the car's exit lane, so the walk
        // ends at round 0. It reads rounds and exit moves from the last proof, which must match
        // board_.
        while (solver_.Round(car) > 0) {
            const CellRect lane = board_.Lane(car, board_.Car(car).Step(solver_.ExitMove(car)));
            int next = -1;
            for (int r = lane.row; r < lane.row + lane.rows && next < 0; ++r) {
                for (int c = lane.col; c < lane.col + lane.cols && next < 0; ++c) {
                    const int v = board_.At(c, r);
                    if (v != Board::kEmpty && v != Board::kBlocked &&
                        solver_.Round(v - 1) == solver_.Round(car) - 1)
                        next = v - 1;
                }
            }
            if (next < 0) return -1;
            car = next;
        }
        return car;
    }

    // How near the lot's centre the body stands: 1 at the centre, 0 at an edge.
    float Centrality(const CellRect& r) const {
        const float dx =
            std::fabs(static_cast<float>(2 * r.col + r.cols - params_.width)) / static_cast<float>(params_.width);
        const float dy = std::fabs(static_cast<float>(2 * r.row + r.rows - params_.height)) /
                         static_cast<float>(params_.height);
        return 1.0f - std::max(dx, dy);
    }

    // Tight packing that grows from the centre outward: a car near an edge early would cut the lanes of every
    // spot behind it.
    float CheapScore(const Candidate& c) {
        // Draws from rng_ on every call, so the same candidate scored twice gets two values; the
        // noise of up to 0.3 varies otherwise equal spots.
        return Contact(c.rect) + 0.8f * Centrality(c.rect) + 0.3f * rng_.Unit();
    }

    // Sampled placements, plus when the depth lags placements in the free lanes of the deepest chain's head.
    // When the lot is too full for sampling, every free spot (remembered per kind once none is left).
    std::vector<Candidate> Candidates(const MovableObject& def, bool behind) {
        std::vector<Candidate> pool;
        const auto add = [&](Candidate c, float bonus) {
            if (!Placeable(c)) return false;
            c.score = CheapScore(c) + bonus;
            pool.push_back(c);
            return true;
        };
        for (int a = 0, found = 0; a < params_.candidates * 6 && found < params_.candidates; ++a) {
            found += add(RandomCandidate(def), 0.0f) ? 1 : 0;
        }
        const int head = behind ? DeepestChainHead() : -1;
        if (head >= 0) {
            for (Move m : {Move::Forward, Move::Backward}) {
                const CellRect lane = board_.Lane(head, board_.Car(head).Step(m));
                if (!solver_.LaneFree(head, m) || lane.cols * lane.rows == 0) continue;
                for (int a = 0, found = 0; a < params_.candidates * 4 && found < params_.candidates / 2; ++a) {
                    // The bonus of 1.0 lifts these spots in the sorted pool, so that PlaceCar is
                    // more likely to preview them among the first.
                    found += add(Through(def, lane), 1.0f) ? 1 : 0;
                }
            }
        }
        if (pool.size() >= 2 || full_.count(&def)) return pool;
        std::vector<Candidate> all;
        for (int angle : {0, 180, 90, 270}) {
            Candidate c;
            c.angle = angle;
            c.rect = Turned(def.fieldElement.size, angle, 0, 0);
            for (c.rect.row = 0; c.rect.row + c.rect.rows <= params_.height; ++c.rect.row)
                for (c.rect.col = 0; c.rect.col + c.rect.cols <= params_.width; ++c.rect.col)
                    if (Placeable(c)) all.push_back(c);
        }
        if (all.empty()) full_.insert(&def);  // the lot only fills up, so this kind never fits again
        // Shuffled before the cut, as the scan order would otherwise favour the spots found first,
        // at angle 0 in the lowest rows. Scoring waits until after the cut, so only the kept spots
        // cost a score.
        rng_.Shuffle(all);
        if (static_cast<int>(all.size()) > params_.candidates) all.resize(static_cast<size_t>(params_.candidates));
        for (Candidate& c : all) c.score = CheapScore(c);
        pool.insert(pool.end(), all.begin(), all.end());
        return pool;
    }

    // Places one car; false when no spot is left for it within the target depth.
    bool PlaceCar(const std::shared_ptr<const MovableObject>& def, int k, int total) {
        // Halfway through with a target of 3, wantDepth is 1.5: a depth of 0 counts as behind, a
        // depth of 1 does not.
        const float progress = static_cast<float>(k + 1) / static_cast<float>(total);
        const float wantDepth = static_cast<float>(params_.targetDepth) * progress;
        const bool behind = static_cast<float>(solver_.Depth()) + 0.5f < wantDepth;
        std::vector<Candidate> pool = Candidates(*def, behind);
        std::sort(pool.begin(), pool.end(),
                  [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        const Candidate* best = nullptr;
        float bestScore = -1e9f;
        // The best of the first few that keep within the target depth; further ones only while none does.
        for (size_t i = 0; i < pool.size() && (i < (behind ? 10u : 6u) || !best); ++i) {
            const Candidate& c = pool[i];
            const AdditionEffect effect =
                solver_.PreviewAddition(board_, MakeBoardCar(c.rect, c.angle, board_.CarCount()));
            if (effect.depth > params_.targetDepth) continue;
            const float freeShare =
                static_cast<float>(effect.freeLanes) / static_cast<float>(2 * (board_.CarCount() + 1));
            // Being one round off the wanted depth costs 1.5. With trapShare 0.75 the wanted free
            // share is 0.25, so a share of 0.4 at half progress costs 6 * 0.5 * 0.15 = 0.45; this
            // term weighs more as the lot fills.
            const float score = c.score - 1.5f * std::fabs(static_cast<float>(effect.depth) - wantDepth) -
                                6.0f * progress * std::fabs(freeShare - (1.0f - params_.trapShare));
            if (score > bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        // board_ and level_ are untouched here, so Run can try the smallest kind at the same point
        // in the order.
        if (!best) return false;
        // Board, level and proof change together. CarCount before the add is both the new board
        // index and the record's index in level_, and the new proof is what the next call reads.
        board_.AddCar(MakeBoardCar(best->rect, best->angle, board_.CarCount()));
        level_.movableObjects.emplace_back(def, RecordAnchor(best->rect, best->angle), best->angle, false);
        solver_.ProveExitOrder(board_);
        return true;
    }

    const GeneratorParams& params_;
    const LevelDatabase& catalogues_;
    Solver& solver_;
    SeededRandom rng_;
    Board board_;
    std::vector<std::uint8_t> reserved_;
    Level level_;
    std::shared_ptr<const MovableObject> smallest_;
    std::set<const MovableObject*> full_;
    std::vector<std::shared_ptr<const MovableObject>> types_;
    int next_ = 0;
    bool finished_ = false;
};

}  // namespace

struct GenerationJob::Work {
    Work(const GeneratorParams& p, const LevelDatabase& catalogues)
        : params(p), construction(params, catalogues, solver) {}
    GeneratorParams params;
    Solver solver;
    Construction construction;
};

GenerationJob::GenerationJob(const LevelDatabase& catalogues, const GeneratorParams& params) {
    const auto side = [](int v) { return v >= 1 && v <= LevelLoader::kMaxLotSide; };
    if (catalogues.movableObjects.empty() || !side(params.width) || !side(params.height)) {
        Log::Error("generator: needs a car catalogue and a lot of 1 to " +
                   std::to_string(LevelLoader::kMaxLotSide) + " cells a side");
        return;
    }
    work_ = std::make_unique<Work>(params, catalogues);
    if (!work_->construction.Begin()) work_.reset();
}

GenerationJob::~GenerationJob() = default;
GenerationJob::GenerationJob(GenerationJob&&) noexcept = default;
GenerationJob& GenerationJob::operator=(GenerationJob&&) noexcept = default;

bool GenerationJob::Advance(int cars) {
    if (!work_) return true;
    for (int i = 0; i < cars; ++i) {
        if (!work_->construction.PlaceNext()) return true;
    }
    return false;
}

std::optional<GeneratedLevel> GenerationJob::Finish() {
    if (!work_) return std::nullopt;
    while (!Advance(64)) {
    }
    GeneratedLevel out;
    out.level = std::move(work_->construction.TakeLevel());
    const std::unique_ptr<Work> work = std::move(work_);
    std::string error;
    const std::optional<Board> board = Board::FromLevel(out.level, &error);
    if (!board) {
        Log::Error("generator: built an inconsistent level: " + error);
        return std::nullopt;
    }
    out.report = work->solver.Solve(*board);
    out.trapShare = out.report.firstMoves > 0
                        ? static_cast<float>(out.report.firstMoveBumps) / static_cast<float>(out.report.firstMoves)
                        : 0.0f;
    return out;
}

Generator::Generator(const LevelDatabase& catalogues) : catalogues_(catalogues) {}

std::optional<GeneratedLevel> Generator::Generate(const GeneratorParams& params) {
    return GenerationJob(catalogues_, params).Finish();
}
