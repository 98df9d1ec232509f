/*
 * Exercises the curl wrapper against a real loopback HTTP server. The manager's single instance
 * must exist before a post is made; the post then takes its address, its form fields and one Post
 * call, after which the reply and response code can be read. Post's return value tells only
 * whether the transfer worked, and the HTTP status is kept apart from it. Tests on the fixture get
 * an instance from SetUp, while the plain ones create their own or run without.
 */
#include "contents/webservice/curlposthander.h"

#include <gtest/gtest.h>

#include "contents/webservice/curlentrypoints.h"
#include "contents/webservice/curlmgr.h"
#include "support/httpserver.h"
#include "support/temp_dir.h"

namespace {

struct CurlPostTest : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(CCURLMgr::CreateInstance()); }
    void TearDown() override { CCURLMgr::DestroyInstance(); }
    testsupport::HttpLoopbackServer server;
};

}  // namespace

TEST(CCURLMgr, RefusesATableThatLacksAnEntryPoint) {
    CurlEntryPoints entries = LinkedCurlEntryPoints();
    // One null entry is enough to refuse the table. The refusal leaves no instance behind, so the
    // full table is still accepted afterwards.
    entries.easy_getinfo = nullptr;
    EXPECT_FALSE(CCURLMgr::CreateInstance(entries));
    EXPECT_EQ(InstanceCCURLMgr(), nullptr);
    ASSERT_TRUE(CCURLMgr::CreateInstance());
    EXPECT_FALSE(CCURLMgr::CreateInstance()) << "one instance";
    // The instance is global; left alive, it would make the next fixture's CreateInstance fail.
    CCURLMgr::DestroyInstance();
}

TEST(CCURLMgr, TextsRoundTripBetweenTheCodePageAndUtf8) {
    // Escaped bytes keep the test independent of the source file's encoding. Three characters take
    // two bytes each in the code page and three each in UTF-8, so 6 bytes become 9.
    const std::string cp949 = "\xB8\xDE\xBD\xC3\xC1\xF6";  // "메시지"
    const std::string utf8 = "\xEB\xA9\x94\xEC\x8B\x9C\xEC\xA7\x80";
    EXPECT_EQ(CCURLMgr::ToUTF8(cp949), utf8);
    EXPECT_EQ(CCURLMgr::FromUTF8(utf8), cp949);
    EXPECT_EQ(CCURLMgr::ToUTF8(""), "");
    EXPECT_EQ(CCURLMgr::FromUTF8(""), "");
    EXPECT_EQ(CCURLMgr::ToUTF8(std::string("ab\0cd", 5)), "ab") << "up to the first NUL";
}

TEST_F(CurlPostTest, PostsTheFieldsInOrderWithAFilePartAndTheThreeHeaders) {
    TempDir dir;
    // The explicit length of 10 keeps the bytes after the embedded zero. A file part must arrive
    // whole, unlike the text field below, which stops at its zero.
    const std::string image = std::string("PNG\0\x01\xFFrest", 10);
    const auto path = dir.Write("emblem.bin", image);
    server.SetReply({200, {"ok"}, 0, false});
    CCURLPostHander post(server.Url("/upload"));
    ASSERT_TRUE(post.IsOk());
    post.AddFormField("AID", "2000001", CCURLPostHander::kFieldText);
    post.AddFormField("AuthToken", std::string("tok\0hidden", 10), CCURLPostHander::kFieldText);
    post.AddFormField("Img", path.string(), CCURLPostHander::kFieldFile);
    post.AddFormField("WorldName", "Lumen", CCURLPostHander::kFieldText);
    const int32_t code = post.Post();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(post.GetReply(), "ok");
    EXPECT_EQ(post.GetResponseCode(), 200);
    ASSERT_TRUE(server.WaitForRequests(1));
    const testsupport::HttpRequest request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/upload");
    EXPECT_EQ(request.FieldNames(), (std::vector<std::string>{"AID", "AuthToken", "Img", "WorldName"}));
    EXPECT_EQ(request.Field("AuthToken"), "tok") << "a text ends at its first NUL";
    EXPECT_EQ(request.parts[2].fileName, "emblem.bin");
    EXPECT_EQ(request.parts[2].data, image);
    EXPECT_EQ(request.headers.at("content-type").rfind("multipart/form-data", 0), 0u);
    EXPECT_NE(request.headers.at("content-type").find("boundary="), std::string::npos);
    EXPECT_EQ(request.headers.at("expect"), "100-continue");
    EXPECT_EQ(request.headers.at("connection"), "keep-alive");
}

TEST_F(CurlPostTest, AReplyInPiecesArrivesInOrder) {
    // The server sends the body in three pieces, so the reply is right only if each write is
    // appended to the one before.
    server.SetReply({200, {"{\"Type\":", "1,", "\"data\":{}}"}, 0, false});
    CCURLPostHander post(server.Url("/load"));
    post.AddFormField("AID", "1", CCURLPostHander::kFieldText);
    EXPECT_EQ(post.Post(), 0);
    EXPECT_EQ(post.GetReply(), "{\"Type\":1,\"data\":{}}");
}

TEST_F(CurlPostTest, FailuresTheWorksMustSee) {
    // Short limits let the silent server's case end quickly. The large reply further down raises
    // them again, so that it fails by its size and not by the clock.
    InstanceCCURLMgr()->SetTimeouts(300, 300);
    {  // A silent server: the transfer ends at the time-out with nothing.
        server.SetReply({200, {"late"}, 0, true});
        CCURLPostHander post(server.Url("/silent"));
        const int32_t code = post.Post();
        EXPECT_NE(code, 0);
        EXPECT_EQ(post.GetReply(), "");
    }
    {  // An error page completes the transfer: its body is the reply.
        server.SetReply({500, {"<html>Internal error</html>"}, 0, false});
        CCURLPostHander post(server.Url("/error"));
        EXPECT_EQ(post.Post(), 0);
        EXPECT_EQ(post.GetResponseCode(), 500);
        EXPECT_EQ(post.GetReply(), "<html>Internal error</html>");
    }
    {  // A reply past the limit is dropped.
        InstanceCCURLMgr()->SetTimeouts(3000, 3000);
        // The first piece fills the limit exactly and the "y" is one byte too many.
        server.SetReply({200, {std::string(CCURLMgr::kMaxReplyBytes, 'x'), "y"}, 0, false});
        CCURLPostHander post(server.Url("/big"));
        EXPECT_NE(post.Post(), 0);
        EXPECT_LE(post.GetReply().size(), CCURLMgr::kMaxReplyBytes);
    }
    // Empty or non-web addresses never reach the library's transfer.
    for (const char* url : {"", "file:///etc/passwd", "ftp://127.0.0.1/x"}) {
        CCURLPostHander post(url);
        EXPECT_NE(post.Post(), 0) << url;
    }
}

TEST(CCURLPostHander, WithoutTheLibraryThereIsNoHandle) {
    // No manager exists in this test, so the post has no handle. Adding a field must still be
    // harmless, and Post reports kNoHandle.
    CCURLPostHander post("http://127.0.0.1:1/x");
    EXPECT_FALSE(post.IsOk());
    post.AddFormField("AID", "1", CCURLPostHander::kFieldText);
    EXPECT_EQ(post.Post(), CCURLPostHander::kNoHandle);
    EXPECT_EQ(post.GetReply(), "");
}

TEST(CCURLPostHander, WriteCallbackAppendsPiecesAndRefusesWithoutAString) {
    std::string reply;
    char a[] = "ab", b[] = "cd";
    // The result is size times count, here 1 * 2. libcurl ends a transfer when the callback
    // returns a different count than it was given, so the 0 for a missing string aborts it.
    EXPECT_EQ(CCURLPostHander::WriteCallback(a, 1, 2, &reply), 2u);
    EXPECT_EQ(CCURLPostHander::WriteCallback(b, 1, 2, &reply), 2u);
    EXPECT_EQ(reply, "abcd");
    EXPECT_EQ(CCURLPostHander::WriteCallback(a, 1, 2, nullptr), 0u);
}
