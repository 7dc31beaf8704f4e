/*
 * Runs the built xdump program as a separate process on files written to a temporary directory and
 * compares its exit code and printed text. The fixture creates the directory before each test and
 * removes it afterwards, and Xdump() starts the tool through the shell and collects what it
 * prints. The expected texts depend on the sample objects in the fixtures, so a change there has
 * to be repeated here.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "xfile/XFixtures.h"

namespace {

namespace fs = std::filesystem;

// An exit code of -1 means that the tool could not be started or did not exit normally, for
// example because a signal ended it.
struct ToolRun {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

ToolRun Xdump(const std::string& args)
{
    const char* binary = std::getenv("KORVATH_BINARY_DIR");
    std::string command = std::string(binary ? binary : ".") + "/tools/xdump/xdump " + args + " 2>&1";
    ToolRun run;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    std::size_t n = 0;
    // Reads until end of file before pclose, so a tool with much output is not left blocked on a
    // full pipe.
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        run.output.append(buf, n);
    int status = pclose(p);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class XdumpTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("xdump_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& bytes)
    {
        fs::path p = dir_ / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool opens it.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
    fs::path dir_;
};

TEST_F(XdumpTool, SummarisesTemplatesAndMeshes)
{
    std::string file = Write("sample.x", xfixtures::SampleFile(xfixtures::Form::BinaryZip));
    ToolRun run = Xdump("--summary " + file);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Nested objects count too: Frame 3 is Root, Child and Sibling. Sized 1 is the child of
    // Holder; the Sized member inside Holder is plain data and adds nothing. A 3x2 grid has 2 * 1
    // cells and so 4 faces.
    EXPECT_EQ(run.output,
              "AllTypes 1\nFrame 3\nFrameTransformMatrix 3\nHolder 1\nLeaf 3\nMaterial 2\nMesh 1\n"
              "MeshMaterialList 1\nOnlyLeaves 1\nSized 1\nTextureFilename 2\nMesh Grid: 6 vertices, 4 faces\n");
}

TEST_F(XdumpTool, PrintsTheObjectTree)
{
    std::string file = Write("sample.x", xfixtures::SampleFile(xfixtures::Form::Text));
    ToolRun run = Xdump(file);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("AllTypes Everything <01234567-89AB-CDEF-0123-456789ABCDEF>\n  w: 65535\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("  -> { Root } = Frame Root\n"), std::string::npos);
    EXPECT_NE(run.output.find("  -> { Nobody } unresolved\n"), std::string::npos);
    EXPECT_NE(run.output.find("    Mesh Grid\n      nVertices: 6\n"), std::string::npos);
    EXPECT_NE(run.output.find("faces: [{nFaceVertexIndices: 3, faceVertexIndices: [0, 1, 4]}"), std::string::npos);
}

TEST_F(XdumpTool, NamesTheFileThePlaceAndWhatWasExpected)
{
    std::string file = Write("broken.x", "xof 0303txt 0032\nFrame A {\n  Mesh { 3; 0;0;0;, 1;0;0;; }\n}\n");
    ToolRun run = Xdump(file);
    EXPECT_EQ(run.exitCode, 1);
    // The mesh announces 3 vertices but lists 2, so the reader meets a separator where the third
    // should start.
    EXPECT_EQ(run.output, "xdump: " + file + ": line 3: expected a number\n");
    EXPECT_EQ(Xdump((dir_ / "missing.x").string()).exitCode, 1);
    EXPECT_EQ(Xdump("").exitCode, 2);
}

} // namespace
