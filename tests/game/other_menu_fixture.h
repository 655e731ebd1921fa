#pragma once
// The real game, headless, past its first tutorial step, opened on the other menu; helpers to reach the
// trophy book and to swipe and touch in it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "AnotherLayer.h"
#include "NativeHeadlessBackend.h"
#include "PageScrollLayer.h"
#include "SaveData.h"
#include "TrophyLayer.h"
#include "engine/input/MenuItem.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "game_session_fixture.h"

class OtherMenuGame : public GameSession {
  protected:
    static constexpr float kW = 640;
    static constexpr float kH = 1136;
    // The bar's fourth button and the menu's buttons at rest.
    static constexpr engine::Vec2 kOtherMenuTab{560, 140};
    static constexpr engine::Vec2 kTrophyButton{kW / 2, 0.7f * kH};
    static constexpr engine::Vec2 kRecordsButton{kW / 2, 0.56f * kH};
    static constexpr engine::Vec2 kSoundButton{kW / 2 + 190, 0.4f * kH};
    static constexpr engine::Vec2 kMakerButton{kW / 2 - 190, 0.4f * kH};
    static constexpr engine::Vec2 kReviewButton{kW / 2, 0.4f * kH};
    // An empty stretch of the pages, away from every medal.
    static constexpr engine::Vec2 kEmptySpot{kW / 2, 0.42f * kH};

    // Relaunches with these trophies earned and opens the other menu.
    void openMenu(std::initializer_list<int> trophies = {}) {
        SaveData::saveBool(SaveData::kTutorial1, true);
        for (int n : trophies) SaveData::saveBool(SaveData::trophyKey(n), true);
        ASSERT_TRUE(session_->relaunch());
        session_->wait(5);
        tapOn(kOtherMenuTab);
        session_->wait(1);
        ASSERT_TRUE(menu()) << "the other menu should be the screen after its tab";
        NativeExt::NativeHeadlessBackend::clearRecordedCalls();
    }
    void openBook(std::initializer_list<int> trophies = {}) {
        openMenu(trophies);
        tapOn(kTrophyButton);
        session_->wait(1);
        ASSERT_TRUE(book()) << "the trophy button should open the book";
    }

    static engine::Node* screen() { return sceneChild(1); }
    static AnotherLayer* menu() { return dynamic_cast<AnotherLayer*>(screen()); }
    static TrophyLayer* book() { return dynamic_cast<TrophyLayer*>(screen()); }
    static PageScrollLayer* pager() { return book() ? book()->pages() : nullptr; }
    static std::string description() {
        auto* label = book()->childByTag<engine::Label>(TrophyLayer::kDescriptionTag);
        return label ? label->string() : "<no label>";
    }

    // A finger that starts at p, travels 40 points sideways to start the swipe and then dx more.
    void swipe(engine::Vec2 p, float dx) {
        const float lead = dx < 0 ? -40.0f : 40.0f;
        session_->press(p.x, p.y);
        session_->move(p.x + lead, p.y);
        session_->frames(1);
        session_->move(p.x + lead + dx, p.y);
        session_->frames(1);
        session_->release(p.x + lead + dx, p.y);
    }

    static int calls(const std::string& op, const NativeExt::NativeCall::Argument& arg) {
        int count = 0;
        for (const auto& call : NativeExt::NativeHeadlessBackend::recordedCalls())
            if (call.op == op && call.args.size() == 1 && call.args[0] == arg) ++count;
        return count;
    }
};
