/*
 * Pins down the regex wrapper's dialect, its replacement syntax and its harmless behaviour after a
 * pattern fails to compile.
 */
#include "engine/app/Regex.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

TEST(RegexTest, DotStopsAtLineBreaks)
{
    // The device test's workload: drop header lines (">…" to the end of the line) and every line break.
    std::string sequence = ">ONE Homo sapiens alu\nGGCCGGGCGC\nGGTGGCTCAC\n>TWO IUB\ncttBtatcat\n";
    // At a ">" the first alternative takes the header with its line break; the second removes the
    // line breaks left between sequence lines.
    EXPECT_EQ(Regex::Replace(sequence, ">.*\n|\n", ""), "GGCCGGGCGCGGTGGCTCACcttBtatcat");
    EXPECT_FALSE(Regex("a.b").IsMatch("a\nb"));
    EXPECT_TRUE(Regex("a.b").IsMatch("xa-by"));
}

TEST(RegexTest, ReplacementNamesGroups)
{
    EXPECT_EQ(Regex("(\\w+)@(\\w+)").Replace("hero@city, cop@town", "$2:$1"), "city:hero, town:cop");
    EXPECT_EQ(Regex("agggtaaa|tttaccct").Replace("xagggtaaax tttaccct", "<$&>"), "x<agggtaaa>x <tttaccct>");
}

TEST(RegexTest, BrokenPatternIsLoggedAndMatchesNothing)
{
    LogCapture capture;
    // The constructor catches the library's exception, so the object exists and can still be
    // called.
    Regex broken("(unclosed");
    EXPECT_FALSE(broken.IsValid());
    EXPECT_FALSE(broken.IsMatch("(unclosed"));
    EXPECT_EQ(broken.Replace("text stays", "x"), "text stays");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "pattern '(unclosed' does not compile"));
}
