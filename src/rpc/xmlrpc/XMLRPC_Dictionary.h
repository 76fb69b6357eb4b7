#pragma once

#include "XMLRPC_Value.h"

#include "platform/PlatformExceptions.h"

#include <QHash>

#include <initializer_list>
#include <utility>
#include <vector>

// A "struct": named members in the order they were first set.
class XMLRPC_Dictionary : public XMLRPC_Value {
public:
    using Member = std::pair<QString, XMLRPC_ValuePtr>;

    XMLRPC_Dictionary() = default;
    // Takes the members that hold a value; empty ones are dropped.
    XMLRPC_Dictionary(std::initializer_list<Member> members);
    explicit XMLRPC_Dictionary(const std::vector<Member>& members);

    int Count() const { return static_cast<int>(mMembers.size()); }
    bool HasKey(const QString& name) const { return Find(name) >= 0; }
    // The name at index in member order; empty outside 0 to Count - 1.
    QString Key(int index) const;
    // The member's value, or fallback when it is absent or holds none.
    XMLRPC_ValuePtr Value(const QString& name, XMLRPC_ValuePtr fallback = nullptr) const;
    void SetValue(const QString& name, XMLRPC_ValuePtr value);
    // Adds a member under a name the struct does not hold yet, as a reader that knows it does
    // without searching.
    void Append(QString name, XMLRPC_ValuePtr value);
    void Reserve(int count) { mMembers.reserve(count); }

    // The member as the value class a reader expects: NilObjectException when it is absent or
    // holds none, IllegalCastException when it is of another class.
    template <class T> std::shared_ptr<T> Required(const QString& name) const {
        const XMLRPC_ValuePtr value = Value(name);
        if (!value)
            throw NilObjectException(QStringLiteral("Missing member \"%1\"").arg(name));
        auto typed = std::dynamic_pointer_cast<T>(value);
        if (!typed)
            throw IllegalCastException(QStringLiteral("Member \"%1\" is a %2").arg(name, value->DataType()));
        return typed;
    }

    void WriteXML(XMLRPC_Writer& writer) const override;
    QString DataType() const override { return QLatin1String(kElement); }

private:
    // The type element's name, for writing and telling the type alike.
    static constexpr char kElement[] = "struct";

    int Find(const QString& name) const;

    std::vector<Member> mMembers;
    // Built only for large structs, where a linear search would make a reply quadratic.
    mutable QHash<QString, int> mIndex;
};
