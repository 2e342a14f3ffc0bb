#pragma once
// Classification of a failed SOAP exchange, applied by every stub of the binding.

#include "stdsoap2.h"

// Returns the error code a stub reports for code, and leaves it in the context:
// - a SOAP fault is classified by the local name of its code (SOAP 1.1 "faultcode", SOAP 1.2
//   "Code"/"Value"), whatever prefix the server bound to it and ignoring a dotted refinement
//   ("soapenv:Server.userException"): Server and Receiver give SOAP_SVR_FAULT, Client and Sender
//   SOAP_CLI_FAULT, MustUnderstand SOAP_MUSTUNDERSTAND, VersionMismatch SOAP_VERSIONMISMATCH,
//   anything else SOAP_FAULT;
// - a 2xx reply whose body held neither the response element nor a fault gives SOAP_NO_DATA, so
//   that no failure can be mistaken for an HTTP success;
// - every other code, SOAP_OK included, is returned unchanged.
int vornSoapClassifyError(struct soap* soap, int code);
