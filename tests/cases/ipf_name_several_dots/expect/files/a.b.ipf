.* created by VIRLO V1.1
:userdoc.
:title.Filelist of  a.b
:h1.a.b
:p.
:lines align=left.
:font facename=Courier size=10x10.
head
:elines.

:h1.VIRLO
:p.
:lines align=center.
:p.

this document has been created by
:font facename=Helv size=24x18.

VIRLO Version 1.1
:font facename=default.

a converter of mailbox file lists into online documents
:elines.

:font facename=Courier size=10x10.
:lines align=left.
:p.

Questions about the files listed here&colon. please ask the sysop
of the system that published this list.
:font facename=default.
:p.
:elines.


:h1.Alpha
:p.Group: Alpha
:p.1 Areas
:sl compact.
:li.   Able
:esl.
:h2.Able
:p.
:hp2. Group&colon. Alpha,  Name&colon. Able:ehp2.
:i1.Able  {Alpha}
:lines align=left.
:font facename=Courier size=10x10.
== Able
:elines.
:font facename=default.
:dl break=fit tsize=23.
:dt.A.ZIP        
:dd.a
:edl.


:euserdoc.