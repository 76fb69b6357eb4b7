/*
 * Keeps the members of a struct in a vector and finds them by name: by linear search while they
 * are few, through a hash from name to position once they are many. SetValue and the lookups go
 * through Find, while Append skips it and keeps an already built hash in step. Members are not
 * removed or reordered, so stored positions stay right.
 */
#include "XMLRPC_Dictionary.h"

#include "XMLRPC_Writer.h"

namespace {
constexpr size_t kLinearSearchLimit = 16;
}

XMLRPC_Dictionary::XMLRPC_Dictionary(std::initializer_list<Member> members)
    : XMLRPC_Dictionary(std::vector<Member>(members)) {}

XMLRPC_Dictionary::XMLRPC_Dictionary(const std::vector<Member>& members) {
    // A name given twice keeps its first position but takes the later value.
    for (const Member& member : members) {
        if (member.second)
            SetValue(member.first, member.second);
    }
}

QString XMLRPC_Dictionary::Key(int index) const {
    return index >= 0 && index < Count() ? mMembers[index].first : QString();
}

XMLRPC_ValuePtr XMLRPC_Dictionary::Value(const QString& name, XMLRPC_ValuePtr fallback) const {
    const int at = Find(name);
    // A member stored without a value yields the fallback too, although HasKey finds it.
    return at >= 0 && mMembers[at].second ? mMembers[at].second : fallback;
}

void XMLRPC_Dictionary::SetValue(const QString& name, XMLRPC_ValuePtr value) {
    const int at = Find(name);
    if (at >= 0) {
        mMembers[at].second = std::move(value);
        return;
    }
    Append(name, std::move(value));
}

void XMLRPC_Dictionary::Append(QString name, XMLRPC_ValuePtr value) {
    // An empty hash means it is not built yet, and Find will fill it later. Count is taken before
    // the member is added, so it is the new member's position.
    if (!mIndex.isEmpty())
        mIndex.insert(name, Count());
    mMembers.emplace_back(std::move(name), std::move(value));
}

int XMLRPC_Dictionary::Find(const QString& name) const {
    if (mMembers.size() <= kLinearSearchLimit) {
        for (size_t i = 0; i < mMembers.size(); ++i) {
            if (mMembers[i].first == name)
                return static_cast<int>(i);
        }
        return -1;
    }
    // Reached from the 17th member on; the first such search pays for the whole hash.
    if (mIndex.isEmpty()) {
        for (size_t i = 0; i < mMembers.size(); ++i)
            mIndex.insert(mMembers[i].first, static_cast<int>(i));
    }
    return mIndex.value(name, -1);
}

void XMLRPC_Dictionary::WriteXML(XMLRPC_Writer& writer) const {
    writer.StartElement(kElement);
    for (const Member& member : mMembers) {
        if (!member.second)
            throw NilObjectException(QStringLiteral("Member \"%1\" holds no value").arg(member.first));
        writer.StartElement("member");
        writer.TextElement("name", member.first);
        writer.StartElement("value");
        member.second->WriteXML(writer);
        writer.EndElement("value");
        writer.EndElement("member");
    }
    writer.EndElement(kElement);
}
