/*
 * Judges a level by building a board from its records and running the solver on it, then condenses
 * the report into figures and one line of text. Judge returns early with a reason, leaving judged
 * false, when there are no cars or no board can be built; Summary therefore tests judged before it
 * reads the solver's figures.
 */
#include "editor/EditorVerdict.h"

#include "levelkit/Board.h"
#include "levelkit/LevelTuning.h"

EditorVerdict EditorVerdict::Judge(const Level& level) {
    EditorVerdict verdict;
    verdict.cars = static_cast<int>(level.movableObjects.size());
    if (verdict.cars == 0) {
        verdict.reason = "没有车辆";
        return verdict;
    }
    std::string error;
    const std::optional<Board> board = Board::FromLevel(level, &error);
    if (!board) {
        verdict.reason = "摆放有误：" + error;
        return verdict;
    }
    Solver solver;
    const SolveReport report = solver.Solve(*board);
    verdict.judged = true;
    verdict.solvable = report.solved;
    verdict.blockingDepth = report.blockingDepth;
    verdict.bumps = report.firstMoveBumps;
    verdict.steps = report.steps;
    verdict.stuck = report.stuck;
    if (report.solved) {
        verdict.suggestedStepLimit = LevelTuning::StepLimit(report, LevelTuning::Difficulty(verdict.cars));
        // Plan steps that do not take a car out are passed over, so exitOrder can be shorter than
        // the plan.
        for (const SolverStep& step : report.plan)
            if (step.leaves) verdict.exitOrder.push_back(step.car);
    }
    return verdict;
}

std::string EditorVerdict::Summary() const {
    if (!judged) return "无法判定：" + reason;
    if (!solvable) return "无解：" + std::to_string(stuck.size()) + " 辆车出不去";
    return "有解  车 " + std::to_string(cars) + "  阻挡深度 " + std::to_string(blockingDepth) + "  碰撞 " +
           std::to_string(bumps) + "  步数 " + std::to_string(steps) + "  建议步数上限 " +
           std::to_string(suggestedStepLimit);
}
