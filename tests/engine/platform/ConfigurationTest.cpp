/*
 * Checks that the configuration singleton begins with three engine entries, accepts new and
 * replaced values, and returns to the starting entries on reset.
 */
#include "engine/platform/Configuration.h"

#include <gtest/gtest.h>

using engine::Configuration;
using engine::Value;

TEST(Configuration, StartsWithEngineEntriesAndResetsToThem) {
    // Dropping the instance first keeps values set elsewhere in the process out of the count of
    // entries.
    Configuration::destroyInstance();
    Configuration* c = Configuration::getInstance();
    EXPECT_EQ(c->getValue("engine.version"), Value("1.0"));
    EXPECT_EQ(c->getValue("engine.max_texture_size").asInt(), 4096);
    EXPECT_TRUE(c->getValue("engine.supports_npot").asBool());
    EXPECT_EQ(c->getAll().size(), 3u);

    EXPECT_FALSE(c->hasKey("game602_answer_7"));
    EXPECT_TRUE(c->getValue("game602_answer_7").isNull());
    c->setValue("game602_answer_7", Value("Song"));
    // An engine entry can be replaced, even by another type, until reset() restores it.
    c->setValue("engine.version", Value(2));
    EXPECT_EQ(c->getValue("game602_answer_7").asString(), "Song");
    EXPECT_EQ(c->getValue("engine.version").asInt(), 2);

    c->reset();
    EXPECT_FALSE(c->hasKey("game602_answer_7"));
    EXPECT_EQ(c->getValue("engine.version").asString(), "1.0");
    Configuration::destroyInstance();
}
