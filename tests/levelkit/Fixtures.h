#pragma once
// Small boards drawn as text: '#' is an obstacle, a letter is a car covering its cells, '.' is empty. Each
// car's angle is given separately; cars are numbered in order of their letters.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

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
