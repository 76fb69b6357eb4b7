/*
 * Checks that one typed server address leads to the same scheme, host and port wherever a URL is
 * made from it. Each address goes through the account's server record, the RPC client and the file
 * channel, and then through a second record that is given nothing but the finished URL. All of
 * them must agree with one row of the table.
 */
#include "model/FXAccount.h"
#include "model/FXAccountsFile.h"
#include "rpc/FXCommand.h"
#include "rpc/FXRPCClient.h"
#include "support/TestServices.h"

#include <gtest/gtest.h>

namespace {

// The file channel's URL of a URI, as every command makes it.
class FileChannelURL : public FXCommand {
public:
    using FXCommand::FXCommand;
    using FXCommand::MakeURLFromURI;

protected:
    // Needed only so that the class can be instantiated. The test never runs the command.
    void Execute() override {}
};

// Every URL of an account takes its scheme from the typed address and its host, port and path
// from the address without the scheme, Port and RPCPath standing in for what was not typed.
TEST(ServerAddress, EveryURLOfTheAccountFollowsTheTypedAddress) {
    // The endpoint is the URL without its scheme. The file URL keeps scheme, host and port but
    // drops the RPC path: an address typed with port 9443 and a path of its own still gives
    // /fax/in/1/att1.tif directly below the host. A port that is no number, as in ":x", gives way
    // to 8008.
    const struct {
        const char* address;
        const char* url;
        const char* endpoint;
        bool secure;
        const char* file;
    } cases[] = {
        {"fax.example.org", "http://fax.example.org:8008/RPC2", "fax.example.org:8008/RPC2", false,
         "http://fax.example.org:8008/fax/in/1/att1.tif"},
        {"https://fax.example.org", "https://fax.example.org:8008/RPC2", "fax.example.org:8008/RPC2", true,
         "https://fax.example.org:8008/fax/in/1/att1.tif"},
        {"https://fax.example.org:9443/norvane/RPC2", "https://fax.example.org:9443/norvane/RPC2",
         "fax.example.org:9443/norvane/RPC2", true, "https://fax.example.org:9443/fax/in/1/att1.tif"},
        {"HTTPS://Fax.Example.org", "https://Fax.Example.org:8008/RPC2", "Fax.Example.org:8008/RPC2", true,
         "https://Fax.Example.org:8008/fax/in/1/att1.tif"},
        {"https://fax.example.org/", "https://fax.example.org:8008/RPC2", "fax.example.org:8008/RPC2", true,
         "https://fax.example.org:8008/fax/in/1/att1.tif"},
        {"fax.example.org/", "http://fax.example.org:8008/RPC2", "fax.example.org:8008/RPC2", false,
         "http://fax.example.org:8008/fax/in/1/att1.tif"},
        {" https://fax.example.org:9443 ", "https://fax.example.org:9443/RPC2", "fax.example.org:9443/RPC2",
         true, "https://fax.example.org:9443/fax/in/1/att1.tif"},
        {"http://fax.example.org:9000", "http://fax.example.org:9000/RPC2", "fax.example.org:9000/RPC2",
         false, "http://fax.example.org:9000/fax/in/1/att1.tif"},
        // Only "https://" asks for TLS.
        {"httpsfax.example.org", "http://httpsfax.example.org:8008/RPC2", "httpsfax.example.org:8008/RPC2",
         false, "http://httpsfax.example.org:8008/fax/in/1/att1.tif"},
        {"https://fax.example.org:x/", "https://fax.example.org:8008/RPC2", "fax.example.org:8008/RPC2", true,
         "https://fax.example.org:8008/fax/in/1/att1.tif"},
    };
    TestServices services;
    for (const auto& c : cases) {
        const auto account = FXAccount::New();
        FXServer& server = *account->Server();
        server.SetAddress(QString::fromLatin1(c.address));
        // Counts only where the address names no port; one typed with 9443 keeps it.
        server.SetPort(8008);
        // Builds the URL from the address and port, so it has to follow both setters.
        server.MakeURL();
        EXPECT_EQ(server.URL(), QLatin1String(c.url)) << c.address;
        const FXRPCClient client(&server);
        EXPECT_EQ(client.Server(), QLatin1String(c.endpoint)) << c.address;
        EXPECT_EQ(client.Secure(), c.secure) << c.address;
        EXPECT_EQ(FileChannelURL(account).MakeURLFromURI(QStringLiteral("fax/in/1/att1.tif")),
                  QLatin1String(c.file))
            << c.address;

        // Read back from the accounts file, the record makes the same URLs.
        FXServer stored;
        // Neither address nor port is set on this record, so even the 8008 must be read out of the
        // URL.
        stored.SetURL(server.URL());
        FXAccountsFile::ParseServerURL(stored);
        EXPECT_EQ(stored.Secure(), c.secure) << c.address;
        EXPECT_EQ(stored.Endpoint(), QLatin1String(c.endpoint)) << c.address;
        EXPECT_EQ(stored.Origin() + QStringLiteral("/fax/in/1/att1.tif"), QLatin1String(c.file)) << c.address;
    }
}

} // namespace
