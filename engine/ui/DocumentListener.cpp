/*
 * Maps a listener's fields to their document keys and passes one widget event to a list of
 * listeners, in list order. A listener whose object is gone is logged and skipped, so the ones
 * after it still run.
 */
#include "engine/ui/DocumentListener.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

void DocumentListener::Reflect(FieldVisitor& visitor)
{
    visitor.Field("target", target);
    visitor.Field("method", method);
    visitor.Field("component", component);
    visitor.Field("argument", argument);
}

void DocumentListener::InvokeAll(const std::vector<DocumentListener>& listeners,
                                 const MethodArgument& argument)
{
    for (const DocumentListener& listener : listeners)
    {
        GameObject* target = listener.target.Get();
        if (!target)
        {
            Log::Error("DocumentListener: the object for method '", listener.method,
                       "' is gone or was never set; skipping the call");
            continue;
        }
        // A fixed argument wins whenever its text is not empty: "3" is sent even if the widget's
        // value is 7.
        target->SendMessage(listener.method, listener.argument.empty() ? argument : listener.argument,
                            listener.component);
    }
}
