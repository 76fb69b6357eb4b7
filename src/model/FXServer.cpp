#include "FXServer.h"

#include "FXServerAddress.h"

FXServer::FXServer() {
    for (int i = 0; i < 3; ++i)
        mBillingFields.append(std::make_shared<FXBillingField>());
}

void FXServer::MakeURL() {
    mURL = FXServerAddress(mAddress).Scheme() + Endpoint();
}

bool FXServer::Secure() const {
    return FXServerAddress(mAddress).Secure();
}

QString FXServer::Endpoint() const {
    const FXServerAddress address(mAddress);
    return HostAndPort(address) + (address.Path().isEmpty() ? mRPCPath : address.Path());
}

QString FXServer::Origin() const {
    const FXServerAddress address(mAddress);
    return address.Scheme() + HostAndPort(address);
}

QString FXServer::HostAndPort(const FXServerAddress& address) const {
    return address.Host() + QLatin1Char(':') + QString::number(address.Port() != 0 ? address.Port() : mPort);
}
