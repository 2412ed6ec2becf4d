/*
 * Checks that a plate image behind a label follows that label frame by frame: its alpha is the
 * backing's opacity times the label's alpha, and it drops to zero when the label has no text or
 * its object is inactive.
 */
#include "ui/text_backing.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "support/test_world.h"

namespace {

TEST(TextBacking, ShowsAndFadesWithItsLabelAndHidesWithoutText) {
    testing_support::TestWorld test;
    platform::Scene& scene = test.scene();
    auto& plate = scene.CreateObject("plate").AddComponent<platform::Image>();
    auto& labelObject = scene.CreateObject("label");
    auto& label = labelObject.AddComponent<platform::TextLabel>();
    auto& backing = plate.GetObject().AddComponent<TextBacking>();
    backing.label = label;
    backing.plate = plate;
    backing.opacity = 0.6f;

    label.text = "";
    test.Step();
    EXPECT_FLOAT_EQ(plate.color.a, 0.0f) << "no text, no plate";
    label.text = "Level 3";
    label.color.a = 1.0f;
    test.Step();
    EXPECT_FLOAT_EQ(plate.color.a, 0.6f);
    // An opacity of 0.6 times a label alpha of 0.5 gives 0.3.
    label.color.a = 0.5f;
    test.Step();
    EXPECT_FLOAT_EQ(plate.color.a, 0.3f) << "fades with the label";
    labelObject.SetActive(false);
    test.Step();
    EXPECT_FLOAT_EQ(plate.color.a, 0.0f) << "a hidden label takes its plate along";
}

}  // namespace
