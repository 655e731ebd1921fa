// The settings card behind the other menu's sound button, in the real game: music and effects switched
// apart and saved beside "SoundOFF" (which a save may hold alone, meaning both off), and the language chosen,
// saved and played at once on the menu and the bar, and again after a relaunch.
#include <gtest/gtest.h>

#include <string>

#include "InfomationLayer.h"
#include "LanguageChoice.h"
#include "SettingsCard.h"
#include "Sound.h"
#include "engine/services/Audio.h"
#include "other_menu_fixture.h"

namespace {

// Works the other menu with taps and checks each choice three ways: in the saved keys, in the
// volumes the audio engine reports, and in the pictures and texts on screen. A tap on the sound
// button opens the card, choose() taps one of its items and runs two frames, and the readers then
// look at the result. The card is looked up again through menu() on each call, so the helpers
// still work after a language change has put a new menu in place. choose() and lit() need the card
// to be open.
class Settings : public OtherMenuGame {
  protected:
    static SettingsCard* card() {
        return menu() ? menu()->childByTag<SettingsCard>(SettingsCard::kTag) : nullptr;
    }
    void openCard() {
        tapOn(kSoundButton);
        session_->frames(2);
        ASSERT_TRUE(card()) << "the sound button opens the settings card";
    }
    void choose(int tag) {
        ASSERT_TRUE(card());
        tapNode(card()->item(tag));
        session_->frames(2);
    }
    // An item counts as lit when the first thing its normal image shows is the lit frame. The card
    // is not checked for null here, so call this only while it is open.
    static bool lit(int tag) {
        return card()->item(tag)->normalImage()->shownContent().at(0).value == SettingsCard::kLitChipFrame;
    }
    static std::string soundButtonPicture() {
        return menu()->button(AnotherLayer::kSoundButton)->normalImage()->shownContent().at(0).value;
    }
    // The volume the next effect plays at.
    static float effectHeard() {
        // An effect is played first so that the volume read back is the one this effect was given:
        // 0 when effects are off, otherwise Sound::effectVolume(kConfirm).
        Sound::playerEffect(Sound::kConfirm);
        return engine::Audio::effectsVolume();
    }
    // The texts of the node and every node under it, one after another.
    static std::string texts(const engine::Node* node) {
        // The bar after each text keeps neighbouring labels apart, so a search cannot match across
        // the end of one and the start of the next.
        std::string all;
        if (auto* label = dynamic_cast<const engine::Label*>(node)) all += label->string() + "|";
        for (const auto& child : node->children()) all += texts(child.get());
        return all;
    }
    static std::string barButtonFrame() {
        engine::Node* bar = sceneChild(InfomationLayer::kInfomationLayerTag);
        engine::Node* nav = bar ? bar->getChildByTag(InfomationLayer::kMenuTag) : nullptr;
        auto* item = nav ? nav->childByTag<engine::MenuItemSprite>(0) : nullptr;
        return item ? item->normalImage()->shownContent().at(0).value : "<none>";
    }
};

TEST_F(Settings, AnOldSavesSoundOffReadsBothOffAndEachSwitchThenGoesItsOwnWay) {
    // Only the joint flag is written, so both switches must take their state from it.
    SaveData::saveBool(SaveData::kSoundOff, true);
    openMenu();
    EXPECT_EQ(soundButtonPicture(), "AnotherLayer-m-button-hover.png") << "switched off shows pressed";
    openCard();
    EXPECT_TRUE(lit(SettingsCard::kMusicOff));
    EXPECT_TRUE(lit(SettingsCard::kEffectsOff));
    EXPECT_FALSE(lit(SettingsCard::kMusicOn));
    EXPECT_EQ(engine::Audio::musicVolume(), 0.0f);

    // Turning one switch on has to split the joint flag: it becomes false, and the effects' own
    // flag must become true, or the effects would come back together with the music.
    choose(SettingsCard::kMusicOn);
    EXPECT_FALSE(SaveData::loadBool(SaveData::kSoundOff)) << "no longer both off";
    EXPECT_FALSE(SaveData::loadBool(SaveData::kMusicOff));
    EXPECT_TRUE(SaveData::loadBool(SaveData::kEffectsOff)) << "the effects stay off as SoundOFF had them";
    EXPECT_FLOAT_EQ(engine::Audio::musicVolume(), Sound::kMusicVolume) << "the music comes at once";
    EXPECT_EQ(effectHeard(), 0.0f);
    EXPECT_TRUE(lit(SettingsCard::kMusicOn));
    // The button looks pressed only while both are off; one of the two being on is enough to
    // release it.
    EXPECT_EQ(soundButtonPicture(), "AnotherLayer-m-button.png");

    choose(SettingsCard::kEffectsOn);
    EXPECT_FLOAT_EQ(effectHeard(), Sound::effectVolume(Sound::kConfirm));
    choose(SettingsCard::kMusicOff);
    EXPECT_EQ(engine::Audio::musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(effectHeard(), Sound::effectVolume(Sound::kConfirm)) << "music off leaves the effects";
    EXPECT_FALSE(SaveData::loadBool(SaveData::kSoundOff));
    choose(SettingsCard::kEffectsOff);
    EXPECT_TRUE(SaveData::loadBool(SaveData::kSoundOff)) << "both off is SoundOFF again";
    EXPECT_EQ(soundButtonPicture(), "AnotherLayer-m-button-hover.png");

    // This leaves music off and effects on, a mix the joint flag alone cannot hold, so the
    // relaunch proves that the separate flags are read back.
    choose(SettingsCard::kEffectsOn);
    ASSERT_TRUE(session_->relaunch());
    session_->wait(5);
    // The track runs at volume 0 instead of being stopped.
    EXPECT_TRUE(engine::Audio::record().musicPlaying);
    EXPECT_EQ(engine::Audio::musicVolume(), 0.0f) << "the music starts silent after a relaunch";
    EXPECT_FLOAT_EQ(effectHeard(), Sound::effectVolume(Sound::kConfirm)) << "and the effects are heard";
}

TEST_F(Settings, BackClosesTheCardAndNothingBeneathItAnswersWhileItIsOpen) {
    openMenu();
    openCard();
    tapOn(kTrophyButton);
    session_->wait(1);
    EXPECT_TRUE(menu()) << "the trophy button under the card does not open the book";
    // Three buttons of 160 to the left, 480 in all, goes from the bar's fourth button to its
    // first.
    tapOn(kOtherMenuTab + engine::Vec2{-160 * 3, 0});
    session_->wait(1);
    EXPECT_TRUE(menu()) << "nor does the bar switch screens";
    choose(SettingsCard::kClose);
    EXPECT_FALSE(card());
    tapOn(kSoundButton);
    session_->frames(2);
    EXPECT_TRUE(card()) << "and it opens again";
}

TEST_F(Settings, ALanguageChosenIsPlayedAtOnceAndAfterARelaunch) {
    // The session plays a Japanese device.
    openMenu();
    EXPECT_NE(texts(menu()).find("トロフィー"), std::string::npos);
    EXPECT_EQ(barButtonFrame(), "button1-ja.png");
    openCard();
    EXPECT_TRUE(lit(SettingsCard::kDeviceLanguage));

    // The checks below call menu() and card() afresh, because the choice replaces the menu that
    // held the tapped card.
    choose(SettingsCard::kEnglish);
    EXPECT_EQ(SaveData::loadString(SaveData::kLanguage), "en");
    ASSERT_TRUE(menu());
    EXPECT_NE(texts(menu()).find("Trophies"), std::string::npos) << "the menu is written in English at once";
    EXPECT_EQ(barButtonFrame(), "button1-en.png") << "and so is the bar";
    ASSERT_TRUE(card()) << "the card stays open on the new menu";
    EXPECT_TRUE(lit(SettingsCard::kEnglish));
    EXPECT_NE(texts(card()).find("Music"), std::string::npos);

    ASSERT_TRUE(session_->relaunch());
    session_->wait(5);
    EXPECT_EQ(barButtonFrame(), "button1-en.png") << "the choice outlives the process";
    tapOn(kOtherMenuTab);
    session_->wait(1);
    openCard();
    // This process was launched in English, so the bar must change back while the game runs,
    // without another relaunch.
    choose(SettingsCard::kDeviceLanguage);
    EXPECT_EQ(SaveData::loadString(SaveData::kLanguage), "");
    EXPECT_EQ(barButtonFrame(), "button1-ja.png") << "the device's language is the launch's own again";
}

TEST_F(Settings, ASavedLanguageTheGameDoesNotPlayReadsAsTheDevices) {
    // Written straight to the save, past the card, so the launch itself has to cope with the
    // unknown code.
    SaveData::saveString(SaveData::kLanguage, "fr");
    ASSERT_TRUE(session_->relaunch());
    session_->wait(5);
    EXPECT_EQ(LanguageChoice::current(), LanguageChoice::kDevice);
}

}  // namespace
