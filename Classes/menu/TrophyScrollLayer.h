#pragma once
// One page of the trophy book: the eight places of one medal grade (0 bronze, 1 silver, 2 gold) on a
// backdrop card, each earned trophy standing in its place with a glint that comes round every few seconds,
// each one still to win a dim silhouette there.
// This class also holds the trophy catalogue: medal, place and description of each of the 24 trophies.
#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class TrophyScrollLayer : public engine::Layer {
  public:
    static constexpr int kTrophyCount = 24;
    static constexpr int kPlacesPerPage = 8;
    static constexpr int kBronzePage = 0;
    static constexpr int kSilverPage = 1;
    static constexpr int kGoldPage = 2;

    static constexpr const char* kAtlas = "Trophy.plist";
    static constexpr int kMedalZOrder = 10;
    static constexpr int kGlintZOrder = 11;

    static engine::Ptr<TrophyScrollLayer> create();
    bool init() override;
    const char* className() const override { return "TrophyScrollLayer"; }

    // Places the earned trophies of this page's grade, and the silhouettes of those still to win; a tapped
    // one is handed to showDescription.
    void setTrophy(int page, const std::function<void(int)>& showDescription);
    void initImage(const std::string& frameName, engine::Vec2 point, int number);
    // The dim shape of an unearned trophy in its place, with no glint; a tap tells what wins it.
    void initSilhouette(int number);

    // Medal frame of a trophy, "" outside 0-23.
    static std::string returnTroString(int number);
    // Bottom centre of a trophy's medal on its page; (0, 0) outside 0-23.
    static engine::Vec2 returnTroPos(int number);
    // The picture number of a place: which medal picture and glint it shows.
    static int pictureNumber(int number);
    // The trophy's description in the player's language.
    static std::string returnTroDescription(int number);

  protected:
    // Made only through create().
    friend struct engine::Creation;
    TrophyScrollLayer() = default;

  private:
    std::function<void(int)> showDescription_;
};
