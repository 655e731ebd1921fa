/*
 * Holds nodes with their prices and sets each one's opacity from whether the saved money covers
 * its price: first when it is tracked, then for the whole list on entering or when the amount has
 * changed.
 */
#include "AffordabilityTint.h"

#include "Wallet.h"

engine::Ptr<AffordabilityTint> AffordabilityTint::create() {
    return engine::makeInit<AffordabilityTint>();
}

bool AffordabilityTint::init() {
    scheduleUpdate();
    return true;
}

void AffordabilityTint::track(engine::Node* node, int price) {
    if (!node) return;
    tracked_.push_back({engine::Ptr<engine::Node>(node), price});
    node->setOpacity(Wallet::covers(price) ? kAffordableOpacity : kUnaffordableOpacity);
}

void AffordabilityTint::onEnter() {
    engine::Node::onEnter();
    apply(Wallet::money());
}

void AffordabilityTint::update(float) {
    const int money = Wallet::money();
    // tinted_ forces the first pass, since a starting balance of 0 would match the initial
    // tintedFor_.
    if (!tinted_ || money != tintedFor_) apply(money);
}

void AffordabilityTint::apply(int money) {
    for (const Tracked& entry : tracked_)
        entry.node->setOpacity(Wallet::covers(money, entry.price) ? kAffordableOpacity
                                                                  : kUnaffordableOpacity);
    tintedFor_ = money;
    tinted_ = true;
}
