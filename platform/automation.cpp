/*
 * A value calls a member by asking its object for the member's number, then invoking that number.
 * Dispatch objects keep named handlers in the order they were added. Registered factories create
 * objects by programmatic identifier, and a scoped registration puts back the factory it replaced.
 */
#include "platform/automation.h"

#include <map>

namespace {

std::map<QString, AutomationFactory>& Registry()
{
    // This is a function-local static, so it exists before any registration object made during
    // static initialization uses it.
    static std::map<QString, AutomationFactory> registry;
    return registry;
}

}  // namespace

OleVariant OleVariant::Get(const QString& name) const
{
    return Call(name, AutomationObject::CallKind::PropertyGet, {});
}

void OleVariant::Exec(const QString& name, const QVariantList& arguments) const
{
    Call(name, AutomationObject::CallKind::Method, arguments);
}

OleVariant OleVariant::Call(const QString& name, AutomationObject::CallKind kind, const QVariantList& arguments) const
{
    if (!object_)
        throw EOleError("バリアントはオートメーション オブジェクトを参照していません");
    const std::optional<AutomationObject::MemberId> member = object_->MemberIdOf(name);
    if (!member)
        throw EOleError(
            QStringLiteral("メソッド '%1' はオートメーション オブジェクトでサポートしていません").arg(name).toStdString());
    return object_->Invoke(*member, kind, arguments);
}

std::optional<AutomationObject::MemberId> DispatchObject::MemberIdOf(const QString& name) const
{
    // Members are scanned in the order they were added, so among names equal when case is ignored
    // the first one wins; its index is the member number.
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (members_[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<MemberId>(i);
    return std::nullopt;
}

OleVariant DispatchObject::Invoke(MemberId member, CallKind, const QVariantList& arguments)
{
    // The call kind is ignored. at() throws std::out_of_range for a number this object never
    // handed out.
    return members_.at(static_cast<std::size_t>(member)).second(arguments);
}

void DispatchObject::AddMember(const QString& name, Member member)
{
    members_.emplace_back(name, std::move(member));
}

EOleSysError::EOleSysError(unsigned code)
    : Exception(QStringLiteral("OLE エラー %1").arg(code, 8, 16, QLatin1Char('0')).toStdString())
{
}

OleVariant CreateOleObject(const QString& progId)
{
    const auto found = Registry().find(progId);
    // Restoring an empty previous factory leaves an empty entry behind, so an empty factory counts
    // as unregistered.
    if (found == Registry().end() || !found->second)
        throw EOleSysError(InvalidClassString);
    return OleVariant(found->second());
}

AutomationFactory RegisterAutomationClass(const QString& progId, AutomationFactory factory)
{
    AutomationFactory& entry = Registry()[progId];
    AutomationFactory previous = std::move(entry);
    entry = std::move(factory);
    return previous;
}

AutomationClassRegistration::AutomationClassRegistration(QString progId, AutomationFactory factory)
    : progId_(std::move(progId)), previous_(RegisterAutomationClass(progId_, std::move(factory)))
{
}

AutomationClassRegistration::~AutomationClassRegistration()
{
    RegisterAutomationClass(progId_, std::move(previous_));
}
