#pragma once
// Small boards drawn as text: '#' is an obstacle, a letter is a car covering its cells, '.' is empty. Each
// car's angle is given separately; cars are numbered in order of their letters.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "level/LevelDatabase.h"
#include "level/LevelLoader.h"
#include "levelkit/Board.h"

inline Board BoardFromText(const std::vector<std::string>& rows, const std::map<char, int>& angles) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    Board board(width, height);
    std::map<char, CellRect> cars;
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            if (ch == '#') board.AddObstacle({c, r, 1, 1});
            if (ch < 'A' || ch > 'Z') continue;
            auto [it, fresh] = cars.try_emplace(ch, CellRect{c, r, 1, 1});
            CellRect& rect = it->second;
            if (fresh) continue;
            const int right = std::max(rect.col + rect.cols, c + 1),
                      bottom = std::max(rect.row + rect.rows, r + 1);
            rect.col = std::min(rect.col, c);
            rect.row = std::min(rect.row, r);
            rect.cols = right - rect.col;
            rect.rows = bottom - rect.row;
        }
    }
    int index = 0;
    for (const auto& [ch, rect] : cars) board.AddCar(MakeBoardCar(rect, angles.at(ch), index++));
    return board;
}

// Car definitions 3 x 5, 3 x 6 and 3 x 9; obstacles 3 x 1, 1 x 1, 2 x 2 and a moving 3 x 1.
inline LevelDatabase TestCatalogues() {
    LevelDatabase db;
    const std::pair<Vector2Int, float> cars[] = {{{3, 5}, 0.55f}, {{3, 6}, 0.45f}, {{3, 9}, 0.15f}};
    for (const auto& [size, weight] : cars) {
        auto car = std::make_shared<MovableObject>();
        car->fieldElement.size = size;
        car->generatorPR = weight;
        db.movableObjects.push_back(car);
    }
    for (Vector2Int size : {Vector2Int(3, 1), Vector2Int(1, 1), Vector2Int(2, 2)}) {
        auto obstacle = std::make_shared<Obstacle>();
        obstacle->fieldElement.size = size;
        obstacle->generatorPR = 1;
        db.obstacles.push_back(obstacle);
    }
    auto gate = std::make_shared<Obstacle>();
    gate->fieldElement.size = {3, 1};
    gate->isMoving = true;
    db.obstacles.push_back(gate);
    return db;
}

// The shipped level database, loaded once (quietly) for the tests that make levels as the game does.
inline const LevelDatabase& ShippedDatabase() {
    static const LevelDatabase db = [] {
        Log::SetConsoleEnabled(false);
        auto loaded =
            LevelLoader::LoadDatabase(std::string(LOTESCAPE_SOURCE_DIR) + "/content/levels/database.json");
        return loaded ? *loaded : LevelDatabase();
    }();
    return db;
}
