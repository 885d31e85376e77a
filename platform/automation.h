#pragma once
// Late-bound automation: objects whose members are looked up by name at the
// moment of the call and invoked as a property get or as a method with
// positional arguments, values that are empty or refer to such an object, and
// a registry of programmatic identifiers that create them.

#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/exceptions.h"

class OleVariant;

// An automation object: a member is a number found by its name, then invoked
// by that number.
class AutomationObject {
public:
    enum class CallKind { PropertyGet, Method };
    using MemberId = int;

    virtual ~AutomationObject() = default;
    virtual std::optional<MemberId> MemberIdOf(const QString& name) const = 0;
    // Throws EOleException with the object's own description when it fails.
    virtual OleVariant Invoke(MemberId member, CallKind kind, const QVariantList& arguments) = 0;
};

// An automation value: empty, or a reference to an object that lives as long
// as some value refers to it.
class OleVariant {
public:
    OleVariant() = default;
    explicit OleVariant(std::shared_ptr<AutomationObject> object) : object_(std::move(object)) {}

    bool IsEmpty() const { return !object_; }
    const AutomationObject* Object() const { return object_.get(); }

    // The property `name` read. Throws EOleError when this value holds no
    // object or the object has no such member.
    OleVariant Get(const QString& name) const;
    // The method `name` called with `arguments`; its result is not used.
    void Exec(const QString& name, const QVariantList& arguments = {}) const;

private:
    OleVariant Call(const QString& name, AutomationObject::CallKind kind, const QVariantList& arguments) const;

    std::shared_ptr<AutomationObject> object_;
};

// An object whose members are named handlers; names are matched without
// regard to case, and each member answers both kinds of call.
class DispatchObject : public AutomationObject {
public:
    std::optional<MemberId> MemberIdOf(const QString& name) const override;
    OleVariant Invoke(MemberId member, CallKind kind, const QVariantList& arguments) override;

protected:
    using Member = std::function<OleVariant(const QVariantList& arguments)>;
    void AddMember(const QString& name, Member member);

private:
    std::vector<std::pair<QString, Member>> members_;
};

// A call that the automation layer itself refuses.
class EOleError : public Exception {
public:
    using Exception::Exception;
};

// A failure an object reports from within a call, with its description.
class EOleException : public Exception {
public:
    using Exception::Exception;
};

// A failure given by a status code alone.
class EOleSysError : public Exception {
public:
    explicit EOleSysError(unsigned code);
};

// The status code of an identifier that no class is registered under.
constexpr unsigned InvalidClassString = 0x800401F3u;

using AutomationFactory = std::function<std::shared_ptr<AutomationObject>()>;

// A new instance of the class registered under `progId`. Throws
// EOleSysError(InvalidClassString) when none is.
OleVariant CreateOleObject(const QString& progId);

// Registers `factory` under `progId`, replacing what was there, and returns
// the factory it replaced (empty when none). Nothing is registered from the
// start.
AutomationFactory RegisterAutomationClass(const QString& progId, AutomationFactory factory);

// `factory` registered under `progId` while this object lives; the factory
// it replaced comes back with its end.
class AutomationClassRegistration {
public:
    AutomationClassRegistration(QString progId, AutomationFactory factory);
    AutomationClassRegistration(const AutomationClassRegistration&) = delete;
    AutomationClassRegistration& operator=(const AutomationClassRegistration&) = delete;
    ~AutomationClassRegistration();

private:
    const QString progId_;
    AutomationFactory previous_;
};
