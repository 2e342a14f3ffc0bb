// The demo's event handler: prints each logic event it is run for, and stamps every page detail
// of a save with the run's status through an attribute value.
var event = app.vornLogicEvent;
var name = event ? event.getValue("event") : "(no event object)";
$.writeln("event: " + name);
if (name === "beforeDocumentWrite") event.setValue("attribute:zorva.page.status", "demo");
