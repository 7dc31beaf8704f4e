TEST(StoryGraph, Placeholder) {}
