#include "terminal/links/LinkPolicy.h"

#include <gtest/gtest.h>

#include "terminal/links/UriParts.h"

namespace zolt {
namespace {

using enum LinkAction;

TEST(LinkPolicy, DecidesByScheme) {
  struct Row {
    std::string_view uri;
    LinkAction action;
  };
  using namespace std::string_view_literals;
  const Row rows[] = {
      {"https://en.example/", Open},
      {"HTTP://en.example", Open},
      {"https://en.example:8080/a?b[]=c#d", Open},
      {"https://[::1]/a", Open},
      {"https://ja.example/日本", Open},
      {"https://bücher.example/", Open},
      {"https://user:word@en.example/", Open},
      {"https://en.example/%E6%97%A5%00", Open},
      {"https://", Refuse},
      {"https:///path", Refuse},
      {"https:en.example", Refuse},
      {"https://a@b@en.example/", Refuse},
      {"https://en.example:port/", Refuse},
      {"https://en example/", Refuse},
      {"https://[::1/", Refuse},
      {"https://%65vil.example/", Refuse},
      {"https://a_b.example/", Open},
      {"https://en.example:65536/", Refuse},

      {"mailto:a@en.example", Open},
      {"mailto:a@en.example?subject=x%20y", Open},
      {"mailto://en.example/", Refuse},
      {"mailto:", Refuse},

      {"file:///etc/hosts", Open},
      {"file:/etc/hosts", Open},
      {"FILE:///a%20b", Open},
      {"file://localhost/a", Open},
      {"file://HERE/a", Open},
      {"file:///a..b/..c", Open},
      {"file:///caf%E9", Open},
      {"file://there/a", Refuse},
      {"file://here:80/a", Refuse},
      {"file://me@here/a", Refuse},
      {"file://", Refuse},
      {"file:a", Refuse},
      {"file:///a/../b", Refuse},
      {"file:///a/..", Refuse},
      {"file:///a/%2E%2e/b", Refuse},
      {"file:///a%2F..%2Fb", Refuse},
      {"file:///a%00", Refuse},
      {"file:///a%0Ab", Refuse},
      {"file:///a%7F", Refuse},

      {"ssh://git@en.example/a", Ask},
      {"magnet:?xt=urn", Ask},
      {"x-a.b+c:d", Ask},
      {"javascript:alert(1)", Ask},
      {"data:text/html,a", Ask},
      {"urn:isbn:1", Ask},

      {"", Refuse},
      {"en.example", Refuse},
      {"//en.example/", Refuse},
      {":a", Refuse},
      {"1a:b", Refuse},
      {"a b:c", Refuse},
      {"é:b", Refuse},
      {"x:", Refuse},
      {"x://", Refuse},
      {"https://en.example/a b", Refuse},
      {"https://en.example/a\nb", Refuse},
      {"https://en.example/\x1B[0m", Refuse},
      {"https://en.example/\0"sv, Refuse},
      {"https://en.example/\x7F", Refuse},
      {"https://en.example/\u009B", Refuse},
      {"https://en.example/\u202Ea", Refuse},
      {"https://en.example/\u00A0", Refuse},
      {"https://en.example/\u2028", Refuse},
      {"https://en.example/\uFDD0", Refuse},
      {"https://en.example/\xFF", Refuse},
      {"https://en.example/<a>", Refuse},
      {"https://en.example/\"", Refuse},
      {"https://en.example\\@evil.example/", Refuse},
      {"https://en.example/{a}|^`", Refuse},
      {"https://en.example/%", Refuse},
      {"https://en.example/%4", Refuse},
      {"https://en.example/%4g", Refuse},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(linkAction(row.uri, "here"), row.action) << row.uri;
  }
}

TEST(LinkPolicy, RefusesWhatIsTooLong) {
  const std::string start = "https://en.example/";
  const std::string longest = start + std::string(kMaxLinkBytes - start.size(), 'a');
  EXPECT_EQ(linkAction(longest, "here"), Open);
  EXPECT_EQ(linkAction(longest + "a", "here"), Refuse);
}

TEST(LinkPolicy, ShowsWhereALinkLeads) {
  struct Row {
    std::string_view uri;
    std::string_view shown;
  };
  const Row rows[] = {
      {"https://en.example/a?b#c", "https://en.example/a?b#c"},
      {"HTTPS://EN.example:8080", "https://en.example:8080"},
      {"https://bank.example@evil.example/", "https://evil.example/"},
      {"https://bank.example%2F@evil.example/", "https://evil.example/"},
      {"https://bank.example:443@evil.example:8/", "https://evil.example:8/"},
      {"https://b\u00FCcher.example/", "https://xn--bcher-kva.example/"},
      {"https://b\u00FCcher.de/", "https://xn--bcher-kva.de/"},  // a domain whose registry allows such letters
      {"https://\u0430pple.example/", "https://xn--pple-43d.example/"},
      {"https://xn--pple-43d.example/", "https://xn--pple-43d.example/"},
      {"https://[::1]:80/a", "https://[::1]:80/a"},
      {"https://en.example/日本", "https://en.example/日本"},
      {"https://en.example/%E2%80%AEa", "https://en.example/%E2%80%AEa"},
      {"https://en.example/\u202Egnp.exe", "https://en.example/<U+202E>gnp.exe"},
      {"https://en.example/?a#b\u200Fc", "https://en.example/?a#b<U+200F>c"},
      {"mailto:a@en.example", "mailto:a@en.example"},
      {"mailto:\u202Ea@en.example", "mailto:<U+202E>a@en.example"},
      {"file:///home/me", "file:///home/me"},
      {"ssh://git@en.example/a", "ssh://en.example/a"},
      {"not a link\x1B[31m\n", "not a link␛[31m␊"},
      {"https://a b/", "https://a b/"},
      {"https://en.example\\@evil.example/", "https://en.example\\@evil.example/"},
      {"", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(displayTarget(row.uri), row.shown) << row.uri;
  }
}

TEST(UriParts, AreThoseOfTheStandard) {
  const auto parts = splitUri("foo://me:x@en.example:80/over/there?name=ferret#nose");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->scheme, "foo");
  EXPECT_TRUE(parts->hasAuthority);
  EXPECT_EQ(parts->userInfo, "me:x");
  EXPECT_EQ(parts->host, "en.example");
  EXPECT_EQ(parts->port, "80");
  EXPECT_EQ(parts->path, "/over/there");
  EXPECT_EQ(parts->rest, "?name=ferret#nose");
}

TEST(UriParts, MayBeMissing) {
  EXPECT_FALSE(splitUri("a"));
  EXPECT_FALSE(splitUri("a/b:c"));
  EXPECT_FALSE(splitUri("1a:b"));
  const auto urn = splitUri("urn:a:b#c");
  ASSERT_TRUE(urn);
  EXPECT_FALSE(urn->hasAuthority);
  EXPECT_EQ(urn->path, "a:b");
  EXPECT_EQ(urn->rest, "#c");
  EXPECT_EQ(splitUri("x://[::1]:8")->host, "[::1]");
  EXPECT_EQ(splitUri("x://[::1]:8")->port, "8");
  EXPECT_EQ(splitUri("x://[::1")->host, "[::1");
  EXPECT_EQ(splitUri("x://a@b@c")->userInfo, "a@b");
}

}  // namespace
}  // namespace zolt
