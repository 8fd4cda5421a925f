// The records that a run keeps in memory (the log, the headless sound calls, the advert
// calls) stay bounded however long the run, keep the newest entries, and still count
// every entry of the run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/platform/headless/headless_audio.h"
#include "engine/platform/headless/stand_in_ads.h"
#include "tests/support/test_world.h"

using namespace eng;
using rt::test::TestWorld;

namespace {

// One record: how to add its i-th entry, and what it says back.
struct Record {
  const char* what;
  size_t keep;
  std::function<std::function<void(int)>(TestWorld&)> adder;  // set up, then add entry i
  std::function<size_t(TestWorld&)> kept;
  std::function<size_t(TestWorld&)> dropped;
  std::function<int(TestWorld&)> total;  // the record's own count of every entry
  std::function<std::string(TestWorld&)> newest;
  std::function<std::string(int)> nameOf;  // what newest() says after entry i
};

void PrintTo(const Record& r, std::ostream* os) { *os << r.what; }

HeadlessAudio& audioOf(TestWorld& tw) { return dynamic_cast<HeadlessAudio&>(tw->audio()); }
StandInAds& adsOf(TestWorld& tw) { return dynamic_cast<StandInAds&>(tw->ads()); }

const Record kRecords[] = {
    {"Log", Log::kKeptLines,
     [](TestWorld& tw) -> std::function<void(int)> {
       tw->log().setQuiet(true);
       return [&tw](int i) { tw->log().error("line " + std::to_string(i)); };
     },
     [](TestWorld& tw) { return tw->log().lines().size(); }, [](TestWorld& tw) { return tw->log().droppedLines(); },
     [](TestWorld& tw) { return tw->log().errorCount(); }, [](TestWorld& tw) { return tw->log().lines().back().text; },
     [](int i) { return "line " + std::to_string(i); }},
    {"HeadlessSounds", HeadlessAudio::kKeptCalls,
     [](TestWorld& tw) -> std::function<void(int)> {
       auto& source = tw->createObject("effectSource").AddComponent<AudioSource>();
       return [&source](int i) { source.PlayOneShot(makeClip("click" + std::to_string(i % 3), 0.1f)); };
     },
     [](TestWorld& tw) { return audioOf(tw).calls().size(); }, [](TestWorld& tw) { return audioOf(tw).droppedCalls(); },
     [](TestWorld& tw) { return audioOf(tw).count("PlayOneShot"); },
     [](TestWorld& tw) { return audioOf(tw).calls().back().clip; },
     [](int i) { return "click" + std::to_string(i % 3); }},
    {"AdvertCalls", StandInAds::kKeptCalls,
     [](TestWorld& tw) -> std::function<void(int)> {
       std::shared_ptr<BannerView> banner = adsOf(tw).createBanner("unit", AdSize::SmartBanner, AdPosition::Bottom);
       return [banner](int i) {
         if (i % 2) banner->show();
         else banner->hide();
       };
     },
     [](TestWorld& tw) { return adsOf(tw).calls().size(); }, [](TestWorld& tw) { return adsOf(tw).droppedCalls(); },
     [](TestWorld& tw) { return adsOf(tw).count("sdk.banner.show") + adsOf(tw).count("sdk.banner.hide"); },
     [](TestWorld& tw) { return adsOf(tw).calls().back().op; },
     [](int i) { return std::string(i % 2 ? "sdk.banner.show" : "sdk.banner.hide"); }},
};

class LongRunRecord : public testing::TestWithParam<Record> {};

}  // namespace

TEST_P(LongRunRecord, StaysBoundedKeepsTheNewestAndCountsEverything) {
  const Record& r = GetParam();
  TestWorld tw;
  const size_t before = r.kept(tw);  // what the world itself recorded while starting
  const auto add = r.adder(tw);
  const size_t setUp = r.kept(tw) - before;
  const int n = static_cast<int>(5 * r.keep + 7);
  for (int i = 0; i < n; ++i) add(i);
  const size_t kept = r.kept(tw);
  EXPECT_LE(kept, 2 * r.keep);
  EXPECT_GE(kept, r.keep) << "the newest entries are always there";
  EXPECT_EQ(kept + r.dropped(tw), before + setUp + static_cast<size_t>(n)) << "every dropped entry is counted";
  EXPECT_EQ(r.total(tw), n) << "the record's own count covers the whole run";
  EXPECT_EQ(r.newest(tw), r.nameOf(n - 1));
}

INSTANTIATE_TEST_SUITE_P(Table, LongRunRecord, testing::ValuesIn(kRecords),
                         [](const testing::TestParamInfo<Record>& i) { return std::string(i.param.what); });
