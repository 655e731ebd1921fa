/*
 * Places the new badges on the bar's buttons and shows, pulses or hides them. addTo must run first
 * on a bar: it makes a badge for kinds 1 to 3, and show and remove then find it by tag. Hiding is
 * done with opacity, so a badge stays a child of the bar and can be shown again later. The saved
 * flags carry the state from one bar to the next.
 */
#include "BarBadges.h"

#include "Localize.h"
#include "SaveData.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

namespace {

// Badge tags and saved flags by kind; an unknown kind selects the first badge and saves nothing.
int badgeTag(int kind) {
    switch (kind) {
        case 2:
            return BarBadges::kShopTag;
        case 3:
            return BarBadges::kOtherMenuTag;
        default:
            return BarBadges::kExpansionTag;
    }
}

const char* badgeKey(int kind) {
    switch (kind) {
        case 1:
            return SaveData::kPochi1;
        case 2:
            return SaveData::kPochi2;
        case 3:
            return SaveData::kPochi3;
        default:
            return nullptr;
    }
}

}  // namespace

void BarBadges::addTo(engine::Node& bar, const std::vector<engine::Ptr<engine::MenuItem>>& items) {
    // The second button's size serves for all three badges, so the buttons are taken to be equally
    // large. With a 160 by 100 button and a 40 by 40 badge, the badge's centre lies 60 right of
    // and 30 above the button's centre. Kind n sits on items[n], so items needs at least four
    // entries and the first button gets no badge.
    const engine::Size corner = items[1]->contentSize();
    for (int kind = 1; kind <= 3; ++kind) {
        auto badge = engine::Sprite::createWithSpriteFrameName(Localize::LocalizedString(Localize::kNewMark));
        const engine::Size size = badge->contentSize();
        badge->setPosition(
            items[static_cast<size_t>(kind)]->position() +
            engine::Vec2(corner.width / 2 - size.width / 2, corner.height / 2 - size.height / 2));
        bar.addChild(badge, 2, badgeTag(kind));
        // An unsaved badge is still added, at opacity 0, so that show has a node to fade in.
        if (SaveData::loadBool(badgeKey(kind)))
            pulse(badge.get());
        else
            badge->setOpacity(0);
    }
}

void BarBadges::show(engine::Node& bar, int kind) {
    // Saved before the badge is looked up, so the flag is kept even on a bar without that badge.
    if (const char* key = badgeKey(kind)) SaveData::saveBool(key, true);
    engine::Node* badge = bar.getChildByTag(badgeTag(kind));
    if (!badge) return;
    auto pop =
        engine::Sequence::create({engine::ScaleTo::create(0.1f, 0.4f), engine::ScaleTo::create(0.1f, 1.2f),
                                  engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.0f),
                                  engine::CallFuncN::create([](engine::Node* node) { pulse(node); })});
    badge->runAction(engine::Spawn::create({engine::FadeIn::create(0.5f), pop}));
}

void BarBadges::pulse(engine::Node* badge) {
    if (!badge) return;
    // Without this, a second call would lay one endless pulse over another.
    badge->stopAllActions();
    badge->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.2f, 0.95f), engine::ScaleTo::create(0.2f, 1.0f),
                                  engine::ScaleTo::create(0.2f, 1.05f)})));
}

void BarBadges::remove(engine::Node& bar, int kind) {
    if (const char* key = badgeKey(kind)) SaveData::saveBool(key, false);
    engine::Node* badge = bar.getChildByTag(badgeTag(kind));
    if (!badge) return;
    // A pop still running would otherwise go on fading the badge in after it was hidden.
    badge->stopAllActions();
    badge->setOpacity(0);
}
